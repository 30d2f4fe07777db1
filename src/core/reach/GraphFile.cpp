#include "reach/GraphFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/SafeFile.h"

namespace zandorim {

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

Result<> BufferedFile::Attach(int fd, const std::string& path, uint64_t keepBytes, size_t maxBufferBytes) {
  (void)Close();
  path_ = path;
  fd_ = fd;
  ok_ = fd_ >= 0;
  error_ = fd_ >= 0 ? 0 : errno;  // of whatever gave no descriptor
  ahead_ = {};
  (void)CutTo(keepBytes);  // its failure is the attachment's
  ahead_.End = std::max(ahead_.End, keepBytes);
  maxBytes_ = maxBufferBytes;
  bufferBytes_ = std::min<size_t>(maxBufferBytes, 8 * NodeRecordSize);
  buffer_.Bytes.assign(bufferBytes_, 0);
  buffer_.Prepared = 0;
  return Written();
}

Result<> BufferedFile::Written() const {
  if (ok_) return {};
  return CannotWrite(path_, error_);
}

Result<> BufferedFile::CutTo(uint64_t bytes) {
  used_ = 0;
  Drain();
  fileBytes_ = bytes;
  if (fd_ < 0) return Written();
  // A file of that size already is left alone: a file system may write a file cut to nothing
  // out to disk as soon as it is closed, which a new file need not wait for.
  struct stat file {};
  const bool cut = ::fstat(fd_, &file) != 0 || uint64_t(file.st_size) != bytes;
  if (((cut && ::ftruncate(fd_, off_t(bytes)) != 0) || ::lseek(fd_, 0, SEEK_END) < 0) && ok_) {
    ok_ = false;
    error_ = errno;
  }
  if (cut && ahead_.End != UINT64_MAX) ahead_.End = bytes;  // what lay beyond is given back
  return Written();
}

Result<> BufferedFile::OpenPath(const std::string& path, uint64_t keepBytes, size_t maxBufferBytes) {
  int fd = -1;
  Result<> opened = OpenWorkFile(path, fd);
  Result<> attached = Attach(fd, path, keepBytes, maxBufferBytes);
  if (!opened) {
    error_ = opened.Error().Detail;
    return opened;
  }
  return attached;
}

uint8_t* BufferedFile::Reserve(size_t bytes) {
  if (used_ + bytes > buffer_.Bytes.size()) {
    if (!HandOver()) (void)Flush();
    if (bufferBytes_ < maxBytes_) bufferBytes_ = std::min(maxBytes_, bufferBytes_ * 2);
    // A buffer back from the writing thread may be one of an earlier, smaller size.
    if (buffer_.Bytes.size() < bufferBytes_) buffer_.Bytes.resize(bufferBytes_, 0);
  }
  uint8_t* at = buffer_.Bytes.data() + used_;
  used_ += bytes;
  return at;
}

bool BufferedFile::HandOver() {
  if (!behindWanted_ || fd_ < 0) return false;
  if (!behind_) {
    try {
      behind_ = std::make_unique<WriteBehind>(fd_, fileBytes_, 2, call_);
    } catch (const std::system_error&) {
      behindWanted_ = false;  // a system out of threads writes on the caller's
      return false;
    }
  }
  if (ok_ && used_ > 0) {
    queued_ += used_;
    buffer_ = behind_->Hand(std::move(buffer_), used_);
  }
  used_ = 0;
  return true;
}

void BufferedFile::Drain() {
  if (!behind_) return;
  int error = 0;
  fileBytes_ += behind_->Drain(error);
  queued_ = 0;
  if (error != 0 && ok_) {
    ok_ = false;
    error_ = error;
  }
}

Result<> BufferedFile::Flush() {
  if (behind_ && HandOver()) {
    Drain();
    return Written();
  }
  if (fd_ >= 0 && ok_ && used_ > 0) {
    ahead_.Before(fd_, fileBytes_ + used_);
    if (const int error = WriteWhole(fd_, buffer_.Bytes.data(), used_, fileBytes_, call_); error != 0) {
      ok_ = false;
      error_ = error;
    }
  }
  used_ = 0;
  return Written();
}

uint64_t BufferedFile::ReservedAhead() {
  uint64_t end = ahead_.End == UINT64_MAX ? 0 : ahead_.End;
  if (behind_) {
    const uint64_t behindEnd = behind_->ReservedEnd();
    if (behindEnd != UINT64_MAX) end = std::max(end, behindEnd);
  }
  return end > fileBytes_ ? end - fileBytes_ : 0;
}

Result<> BufferedFile::Close() {
  if (fd_ < 0) return Written();
  (void)Flush();
  // The blocks reserved beyond the end are given back (cutting a file to its own size frees
  // them); the bytes stay as they are whatever this says.
  if (ok_ && (behind_ || ahead_.End > fileBytes_)) {
    [[maybe_unused]] const int cut = ::ftruncate(fd_, off_t(fileBytes_));
  }
  behind_.reset();
  if (::close(fd_) != 0 && ok_) {
    ok_ = false;
    error_ = errno;
  }
  fd_ = -1;
  return Written();
}

Result<> GraphFileWriter::Create(const std::string& path, int placeCount) { return OpenAfter(path, placeCount, 0); }

Result<> GraphFileWriter::OpenAfter(const std::string& path, int placeCount, uint64_t keepRecords) {
  placeCount_ = placeCount;
  return OpenPath(path, keepRecords * NodeRecordSize, WriteBufferBytes);
}

Result<> GraphFileWriter::AttachAfter(int fd, const std::string& path, int placeCount, uint64_t keepRecords) {
  placeCount_ = placeCount;
  return Attach(fd, path, keepRecords * NodeRecordSize, WriteBufferBytes);
}

uint8_t* GraphFileWriter::NextRecord() {
  // The buffer holds whole records only, so every record slot keeps its zeros and marker
  // once they are set; PutRecord overwrites exactly the bytes it owns, and Write() leaves the
  // slot the same way.
  uint8_t* record = Reserve(NodeRecordSize);
  const size_t slot = size_t(record - buffer_.Bytes.data()) / NodeRecordSize;
  if (slot >= buffer_.Prepared) {
    PutWord(record + GraphRecord::MarkerOffset, RecordMarker);
    buffer_.Prepared = slot + 1;
  }
  return record;
}

Result<> LinkFileWriter::Create(const std::string& path) { return OpenPath(path, 0, LinkBufferBytes); }

Result<> LinkFileWriter::AttachEmpty(int fd, const std::string& path) {
  return Attach(fd, path, 0, LinkBufferBytes);
}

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

}  // namespace zandorim
