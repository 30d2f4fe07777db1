#pragma once
// GraphFile: no header; a run of 2012-byte node records, level after level, each level in
// Number order. Every field is a little-endian signed 16-bit number:
//   0 Transition   2 Condition   4 Ancestor   6 Level   8 Number   10 Marking[0..1000]
// The last word (slot 1000) holds 255 rather than a token count. Slot 0 and the slots above
// the net's place count carry no meaning and are written as 0, so that the same build always
// gives the same bytes. In a level of more than 32767 nodes, Number and Ancestor keep the low
// 16 bits of the number, as 16-bit fields do.
//
// LinkFile: no header; a run of 10-byte records, one per EXIST node, in the order found:
//   0 ExistingLevel   2 ExistingNumber   4 NewLevel   6 NewNumber   8 reserved, always 0
//
// Both files are written through large buffers; Flush hands everything written so far to the
// operating system, so that a stopped or killed build leaves every finished level on disk.
// They are opened as SafeFile opens work files: never through a link, regular files only, and
// an opening says how it went as SafeFile does. Once a write has failed, every later Flush,
// CutTo and Close gives that first failure, in the words "cannot write FILE: cause"; the bytes
// of a write that failed half way stay in the file until it is cut back.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "files/SafeFile.h"
#include "reach/ReachNode.h"
#include "reach/WriteBehind.h"

namespace zandorim {

constexpr size_t NodeRecordSize = 2012;
constexpr size_t LinkRecordSize = 10;
constexpr int16_t RecordMarker = 255;

// One node record of a GraphFile, read field by field where it lies; it owns no bytes. A
// null view is the end of the records.
class GraphRecord {
 public:
  // Where each field lies, as the layout above gives it: the one place these numbers stand.
  static constexpr size_t TransitionOffset = 0, ConditionOffset = 2, AncestorOffset = 4, LevelOffset = 6,
                          NumberOffset = 8, MarkingOffset = 10, MarkerOffset = 2010;

  GraphRecord() = default;
  explicit GraphRecord(const uint8_t* bytes) : bytes_(bytes) {}
  explicit operator bool() const { return bytes_ != nullptr; }
  const uint8_t* Bytes() const { return bytes_; }

  int16_t Transition() const { return Word(TransitionOffset); }
  // The condition's code as stored; a damaged file may hold any number.
  int16_t Condition() const { return Word(ConditionOffset); }
  int16_t Ancestor() const { return Word(AncestorOffset); }
  int16_t Level() const { return Word(LevelOffset); }
  int16_t Number() const { return Word(NumberOffset); }
  // Slot k of the marking, k = 0..1000 (1000 is the marker's): the tokens of place k, -1 for ω.
  int16_t Slot(int k) const { return Word(MarkingOffset + 2 * size_t(k)); }
  bool HasMarker() const { return Word(MarkerOffset) == RecordMarker; }

 private:
  int16_t Word(size_t offset) const { return static_cast<int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8)); }
  const uint8_t* bytes_ = nullptr;
};

// The record of a node of a net with placeCount places.
void EncodeNode(const ReachNode& node, int placeCount, uint8_t* record);
// Every field and every slot as stored, the marker slot included.
void DecodeNode(GraphRecord record, ReachNode& node);

class BufferedFile {
 public:
  BufferedFile() = default;
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;
  ~BufferedFile() { (void)Close(); }

  Result<> Flush();
  Result<> Close();
  // The file's size once the buffer is flushed: the bytes kept and written so far.
  uint64_t Size() const { return fileBytes_ + queued_ + used_; }
  // The bytes of the blocks reserved beyond the file's end: its own room to grow, which the
  // file system counts as used. Asked when flushed.
  uint64_t ReservedAhead();
  // Drops whatever was written after the first `bytes` of the file, buffered or not, and
  // writes on after them. A file whose writing failed is cut too (its failure stays), so that
  // a full disk leaves the whole records before the cut and nothing torn.
  Result<> CutTo(uint64_t bytes);
  // From now on full buffers are written on a thread of their own while the next is filled
  // (when a thread can be started); Flush, CutTo and Close wait for it. Every byte and every
  // error stays as without.
  void WriteBehindFilling() { behindWanted_ = true; }
  // Hands the bytes to the file with this call instead of write (WriteBehind.h).
  void WriteWith(WriteCall call) { call_ = std::move(call); }

 protected:
  // Takes over the open descriptor of the file at path (which failures name), cuts the file to
  // keepBytes and writes on after them.
  Result<> Attach(int fd, const std::string& path, uint64_t keepBytes, size_t maxBufferBytes);
  // Opens the work file as SafeFile does (no link, regular files only) and attaches it.
  Result<> OpenPath(const std::string& path, uint64_t keepBytes, size_t maxBufferBytes);
  // Ok, or the first failed write.
  Result<> Written() const;
  // Room for bytes more. A full buffer is flushed, and grows (up to its limit) when it has
  // filled up, so that small graphs need no large buffer.
  uint8_t* Reserve(size_t bytes);

  int fd_ = -1;
  WriteBehind::Buffer buffer_;
  size_t used_ = 0;
  uint64_t fileBytes_ = 0;  // in the file, the buffer and the queue not counted
  size_t bufferBytes_ = 0;  // the size buffers have now
  size_t maxBytes_ = 0;
  std::string path_;
  bool ok_ = true;
  int error_ = 0;  // the errno of the first failed write

 private:
  // Hands the buffer to the writing thread; false when there is none.
  bool HandOver();
  // Waits for the writing thread and takes over what it wrote and its error.
  void Drain();

  BlocksAhead ahead_;  // of the writes on the caller's thread
  WriteCall call_;
  bool behindWanted_ = false;
  std::unique_ptr<WriteBehind> behind_;
  uint64_t queued_ = 0;  // handed to behind_ since it was last drained
};

class GraphFileWriter : public BufferedFile {
 public:
  // Creates the file, or empties an existing one.
  Result<> Create(const std::string& path, int placeCount);
  // Keeps the first keepRecords records of an existing file, cuts off whatever follows them,
  // and writes on after them.
  Result<> OpenAfter(const std::string& path, int placeCount, uint64_t keepRecords);
  // The same on a work file already open (and locked) at path: the writer owns the descriptor.
  Result<> AttachAfter(int fd, const std::string& path, int placeCount, uint64_t keepRecords);

  void Write(const ReachNode& node) { EncodeNode(node, placeCount_, Reserve(NodeRecordSize)); }
  // A record to fill in place: every byte outside the five fields and slots 1..P is already
  // right (0, and the marker); PutRecord fills in the rest.
  uint8_t* NextRecord();
  static void PutRecord(uint8_t* record, int16_t transition, NodeCondition condition, int16_t ancestor,
                        int16_t level, int16_t number, const int16_t* places, int placeCount);

 private:
  int placeCount_ = 0;
};

class LinkFileWriter : public BufferedFile {
 public:
  Result<> Create(const std::string& path);
  // Empties a work file already open at path and writes into it: the writer owns the descriptor.
  Result<> AttachEmpty(int fd, const std::string& path);
  void Write(const LinkRecord& link);
};

// Reads a GraphFile record by record. A file that cannot be opened reads as having no
// records; a partly written last record is not a record.
class GraphFileReader {
 public:
  explicit GraphFileReader(const std::string& path);
  GraphFileReader(const GraphFileReader&) = delete;
  GraphFileReader& operator=(const GraphFileReader&) = delete;
  ~GraphFileReader();

  bool AtEnd();
  // The next record, or a null one at the end; valid until the next call.
  GraphRecord NextRecord();
  // Steps back over the record just read, so that the next call reads it again.
  void Unread();
  // Records read so far (the index of the next record).
  uint64_t Position() const { return (bufferOffset_ + pos_) / NodeRecordSize; }
  // Bytes that follow the last whole record in the file.
  uint64_t TrailingBytes();

 private:
  bool Fill();
  std::FILE* file_ = nullptr;
  std::vector<uint8_t> buffer_;
  size_t size_ = 0;  // bytes in the buffer
  size_t pos_ = 0;   // next byte of the buffer to hand out
  uint64_t bufferOffset_ = 0;  // file offset of the buffer's first byte
  uint64_t fileSize_ = 0;
  bool eof_ = false;
};

}  // namespace zandorim
