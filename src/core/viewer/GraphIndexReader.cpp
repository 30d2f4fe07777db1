// Reading a GraphFile into a GraphIndex (the rules are at the top of GraphIndex.h).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "viewer/GraphIndex.h"

namespace zandorim {

namespace {
constexpr size_t BlockRecords = 512;  // one read: 1 MB of records
constexpr uint64_t MostNodes = UINT32_MAX - 1;
constexpr uint64_t ReserveNodes = uint64_t(1) << 24;  // room taken at once; larger files grow

bool IsOpen(int16_t condition) { return condition == 0 || condition == 3; }
bool SameLowBits(int64_t number, int16_t field) { return static_cast<uint16_t>(number) == static_cast<uint16_t>(field); }
}  // namespace

class GraphIndexReader {
 public:
  explicit GraphIndexReader(GraphIndex& index) : index_(index) {}

  // Takes the next record; false when reading ends before it.
  bool Take(GraphRecord record) {
    const int16_t level = record.Level();
    if (level < level_ || index_.nodes_.size() >= MostNodes) return false;
    if (index_.levels_.empty() || level != level_) StartLevel(level);
    GraphLevel& run = index_.levels_.back();
    const int64_t position = static_cast<int64_t>(run.Count) + 1;
    const int64_t number = TakeNumber(record.Number(), position);
    const int16_t condition = record.Condition();
    const int32_t ancestor = Ancestor(record.Ancestor(), record.Transition());
    if (run.Count > 0 && ancestor < lastAncestor_) run.Ordered = false;
    lastAncestor_ = ancestor;
    ++run.ByCondition[condition >= 0 && condition <= 3 ? static_cast<size_t>(condition) : 4];
    ++run.Count;
    if (IsOpen(condition)) open_.push_back(static_cast<uint32_t>(position));
    index_.maxNumber_ = std::max(index_.maxNumber_, number);
    index_.nodes_.push_back({record.Transition(), condition, ancestor});
    return true;
  }

  void Finish() {
    for (auto& stored : index_.stored_)
      if (stored) stored->ByNumber.shrink_to_fit();
    index_.nodes_.shrink_to_fit();
  }

 private:
  void StartLevel(int16_t level) {
    // The parents of this level are resolved from the order of the records when the level
    // before it is in order and too wide for 16 bits.
    const bool before = !index_.levels_.empty() && level == level_ + 1 && !index_.stored_.back();
    resolve_ = before && index_.levels_.back().Count > INT16_MAX;
    parents_.swap(open_);
    open_.clear();
    if (!resolve_) parents_.clear();
    cursor_ = -1;
    lastTransition_ = 0;
    lastAncestor_ = 0;
    level_ = level;
    index_.levels_.push_back({level, index_.nodes_.size(), 0, {}, true});
    index_.stored_.emplace_back();
  }

  // The node's number: its position, or as stored once a level's numbers leave its positions.
  int64_t TakeNumber(int16_t field, int64_t position) {
    auto& stored = index_.stored_.back();
    if (!stored && SameLowBits(position, field)) return position;
    if (!stored) {
      stored = std::make_unique<GraphIndex::StoredNumbers>();
      for (int64_t p = 1; p < position; ++p) Store(*stored, static_cast<int16_t>(p));
      index_.levels_.back().Ordered = false;
    }
    Store(*stored, field);
    return field;
  }

  void Store(GraphIndex::StoredNumbers& stored, int16_t number) {
    const uint64_t node = index_.levels_.back().First + stored.Numbers.size();
    stored.Numbers.push_back(number);
    if (number < 0) return;
    if (stored.ByNumber.size() <= static_cast<size_t>(number)) stored.ByNumber.resize(size_t(number) + 1, GraphIndex::NoNode);
    stored.ByNumber[static_cast<size_t>(number)] = static_cast<uint32_t>(node);
  }

  // The parent's number: the parent of the node before, or the next open node of the level
  // before; a child whose transition does not rise above its brother's belongs to the next.
  int32_t Ancestor(int16_t field, int16_t transition) {
    const int16_t lastTransition = lastTransition_;
    lastTransition_ = transition;
    if (!resolve_) return field;
    const bool same = cursor_ >= 0 && SameLowBits(parents_[size_t(cursor_)], field);
    const bool next = size_t(cursor_ + 1) < parents_.size() && SameLowBits(parents_[size_t(cursor_ + 1)], field);
    if (next && !(same && transition > lastTransition)) ++cursor_;
    else if (!same) resolve_ = false;  // not as a build writes: the rest of the level as stored
    return resolve_ ? static_cast<int32_t>(parents_[size_t(cursor_)]) : field;
  }

  GraphIndex& index_;
  int level_ = 1;
  std::vector<uint32_t> open_;     // numbers of the open nodes of this level
  std::vector<uint32_t> parents_;  // those of the level before, while they resolve parents
  bool resolve_ = false;
  int64_t cursor_ = -1;  // the parent of the node before, in parents_
  int16_t lastTransition_ = 0;
  int32_t lastAncestor_ = 0;
};

GraphIndex GraphIndex::Read(const std::string& graphFile) {
  GraphIndex index;
  // Only a regular file is read: opening a pipe or a device would wait, or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(graphFile, error)) return index;
  index.file_.reset(std::fopen(graphFile.c_str(), "rb"), [](std::FILE* f) { if (f) std::fclose(f); });
  struct stat status {};
  if (!index.file_ || ::fstat(::fileno(index.file_.get()), &status) != 0) {
    index.file_.reset();
    return index;
  }
  // Read once from start to end: the system may read ahead further.
  ::posix_fadvise(::fileno(index.file_.get()), 0, 0, POSIX_FADV_SEQUENTIAL);
  // As far as the file reaches now: a build may still be writing it.
  const uint64_t records = static_cast<uint64_t>(status.st_size) / NodeRecordSize;
  index.nodes_.reserve(std::min<uint64_t>(records, ReserveNodes));
  GraphIndexReader reader(index);
  index.ScanRecords(0, [&](uint64_t i, GraphRecord record) { return i < records && reader.Take(record); });
  reader.Finish();
  if (index.nodes_.empty()) index.file_.reset();
  return index;
}

GraphIndex GraphIndex::OfRecords(const std::function<GraphRecord()>& next) {
  GraphIndex index;
  GraphIndexReader reader(index);
  while (const GraphRecord record = next())
    if (!reader.Take(record)) break;
  reader.Finish();
  return index;
}

std::optional<uint64_t> GraphIndex::ScanRecords(
    uint64_t first, const std::function<bool(uint64_t index, GraphRecord record)>& visit) const {
  if (!file_) return std::nullopt;
  std::vector<uint8_t> block(BlockRecords * NodeRecordSize);
  const int fd = ::fileno(file_.get());
  for (uint64_t at = first;;) {
    size_t got = 0;
    while (got < block.size()) {
      const ssize_t n = ::pread(fd, block.data() + got, block.size() - got,
                                static_cast<off_t>(at * NodeRecordSize + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += size_t(n);
    }
    const size_t whole = got / NodeRecordSize;
    for (size_t r = 0; r < whole; ++r, ++at)
      if (!visit(at, GraphRecord(block.data() + r * NodeRecordSize))) return at;
    if (whole < BlockRecords) return std::nullopt;
  }
}

}  // namespace zandorim
