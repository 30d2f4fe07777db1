#include "reach/GraphFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/SafeFile.h"

namespace {

constexpr size_t WriteBufferBytes = size_t(4) << 20;
constexpr size_t ReadBufferRecords = 1024;
constexpr size_t LinkBufferBytes = size_t(1) << 20;

void PutWord(uint8_t* at, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  at[0] = static_cast<uint8_t>(u & 0xFF);
  at[1] = static_cast<uint8_t>(u >> 8);
}

void PutWords(uint8_t* at, const int16_t* values, int count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, values, size_t(count) * 2);
  } else {
    for (int i = 0; i < count; ++i) PutWord(at + 2 * i, values[i]);
  }
}

}  // namespace

void GraphFileWriter::PutRecord(uint8_t* record, int16_t transition, NodeCondition condition,
                                int16_t ancestor, int16_t level, int16_t number,
                                const int16_t* places, int placeCount) {
  PutWord(record + GraphRecord::TransitionOffset, transition);
  PutWord(record + GraphRecord::ConditionOffset, static_cast<int16_t>(condition));
  PutWord(record + GraphRecord::AncestorOffset, ancestor);
  PutWord(record + GraphRecord::LevelOffset, level);
  PutWord(record + GraphRecord::NumberOffset, number);
  PutWords(record + GraphRecord::MarkingOffset + 2, places + 1, placeCount);
}

void EncodeNode(const ReachNode& node, int placeCount, uint8_t* record) {
  std::memset(record, 0, NodeRecordSize);
  GraphFileWriter::PutRecord(record, node.Transition, node.Condition, node.Ancestor, node.Level,
                             node.Number, node.Marking.data(), placeCount);
  PutWord(record + GraphRecord::MarkerOffset, RecordMarker);
}

void DecodeNode(GraphRecord record, ReachNode& node) {
  node.Transition = record.Transition();
  node.Condition = static_cast<NodeCondition>(record.Condition());
  node.Ancestor = record.Ancestor();
  node.Level = record.Level();
  node.Number = record.Number();
  for (size_t k = 0; k < node.Marking.size(); ++k) node.Marking[k] = record.Slot(int(k));
}

bool BufferedFile::Attach(int fd, uint64_t keepBytes, size_t maxBufferBytes) {
  Close();
  fd_ = fd;
  ok_ = fd_ >= 0;
  error_ = 0;
  CutTo(keepBytes);
  maxBytes_ = maxBufferBytes;
  buffer_.assign(std::min<size_t>(maxBufferBytes, 8 * NodeRecordSize), 0);
  return ok_;
}

bool BufferedFile::CutTo(uint64_t bytes) {
  used_ = 0;
  fileBytes_ = bytes;
  if (fd_ >= 0 && ok_ && (::ftruncate(fd_, off_t(bytes)) != 0 || ::lseek(fd_, 0, SEEK_END) < 0)) {
    ok_ = false;
    error_ = errno;
  }
  return ok_;
}

bool BufferedFile::OpenPath(const std::string& path, uint64_t keepBytes, size_t maxBufferBytes) {
  int fd = -1;
  const FileResult opened = OpenWorkFile(path, fd);
  if (!Attach(fd, keepBytes, maxBufferBytes) && !opened) error_ = opened.Error;
  return ok_;
}

uint8_t* BufferedFile::Reserve(size_t bytes) {
  if (used_ + bytes > buffer_.size()) {
    Flush();
    if (buffer_.size() < maxBytes_) buffer_.resize(std::min(maxBytes_, buffer_.size() * 2), 0);
  }
  uint8_t* at = buffer_.data() + used_;
  used_ += bytes;
  return at;
}

bool BufferedFile::Flush() {
  for (size_t done = 0; fd_ >= 0 && ok_ && done < used_;) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok_ = false;
      error_ = n < 0 ? errno : ENOSPC;
      break;
    }
    done += size_t(n);
    fileBytes_ += uint64_t(n);
  }
  used_ = 0;
  return ok_;
}

bool BufferedFile::Close() {
  if (fd_ < 0) return ok_;
  Flush();
  if (::close(fd_) != 0 && ok_) {
    ok_ = false;
    error_ = errno;
  }
  fd_ = -1;
  return ok_;
}

bool GraphFileWriter::Create(const std::string& path, int placeCount) { return OpenAfter(path, placeCount, 0); }

bool GraphFileWriter::OpenAfter(const std::string& path, int placeCount, uint64_t keepRecords) {
  placeCount_ = placeCount;
  prepared_ = 0;
  return OpenPath(path, keepRecords * NodeRecordSize, WriteBufferBytes);
}

bool GraphFileWriter::AttachAfter(int fd, int placeCount, uint64_t keepRecords) {
  placeCount_ = placeCount;
  prepared_ = 0;
  return Attach(fd, keepRecords * NodeRecordSize, WriteBufferBytes);
}

uint8_t* GraphFileWriter::NextRecord() {
  // The buffer holds whole records only, so every record slot keeps its zeros and marker
  // once they are set; PutRecord overwrites exactly the bytes it owns, and Write() leaves the
  // slot the same way.
  uint8_t* record = Reserve(NodeRecordSize);
  const size_t slot = size_t(record - buffer_.data()) / NodeRecordSize;
  if (slot >= prepared_) {
    PutWord(record + GraphRecord::MarkerOffset, RecordMarker);
    prepared_ = slot + 1;
  }
  return record;
}

bool LinkFileWriter::Create(const std::string& path) { return OpenPath(path, 0, LinkBufferBytes); }

bool LinkFileWriter::AttachEmpty(int fd) { return Attach(fd, 0, LinkBufferBytes); }

void LinkFileWriter::Write(const LinkRecord& link) {
  uint8_t* at = Reserve(LinkRecordSize);
  PutWord(at + 0, link.ExistingLevel);
  PutWord(at + 2, link.ExistingNumber);
  PutWord(at + 4, link.NewLevel);
  PutWord(at + 6, link.NewNumber);
  PutWord(at + 8, 0);
}

GraphFileReader::GraphFileReader(const std::string& path) {
  // Only a regular file is read: opening a pipe or a device would wait, or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  fileSize_ = std::filesystem::file_size(path, error);
  if (error) fileSize_ = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) fileSize_ = 0;
  // A small graph needs no large buffer; a file that grows meanwhile is still read whole.
  const uint64_t records = std::max<uint64_t>(1, (fileSize_ + NodeRecordSize - 1) / NodeRecordSize);
  buffer_.resize(std::min<uint64_t>(ReadBufferRecords, records) * NodeRecordSize);
}

GraphFileReader::~GraphFileReader() {
  if (file_) std::fclose(file_);
}

bool GraphFileReader::Fill() {
  if (size_ - pos_ >= NodeRecordSize) return true;
  if (eof_ || !file_) return false;
  std::memmove(buffer_.data(), buffer_.data() + pos_, size_ - pos_);
  bufferOffset_ += pos_;
  size_ -= pos_;
  pos_ = 0;
  while (size_ < buffer_.size()) {
    const size_t got = std::fread(buffer_.data() + size_, 1, buffer_.size() - size_, file_);
    if (got == 0) {
      eof_ = true;
      break;
    }
    size_ += got;
  }
  return size_ - pos_ >= NodeRecordSize;
}

bool GraphFileReader::AtEnd() { return !Fill(); }

GraphRecord GraphFileReader::NextRecord() {
  if (!Fill()) return GraphRecord();
  const GraphRecord record(buffer_.data() + pos_);
  pos_ += NodeRecordSize;
  return record;
}

void GraphFileReader::Unread() {
  if (pos_ >= NodeRecordSize) pos_ -= NodeRecordSize;
}

uint64_t GraphFileReader::TrailingBytes() { return fileSize_ % NodeRecordSize; }
