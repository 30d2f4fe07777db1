#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "reach/MarkingIndex.h"
#include "reach/PackedMarkings.h"

namespace zandorim {

namespace {

using Marking = std::vector<int16_t>;  // slot 0 unused

uint64_t HashOf(const Marking& m) {
  uint64_t h = 0;
  for (size_t k = 1; k < m.size(); ++k) h += MarkingIndex::Term(int(k), m[k]);
  return h;
}

// A count of every width 0..16, or ω now and then.
int16_t RandomCount(std::mt19937& random, bool omega) {
  if (omega && random() % 8 == 0) return Omega;
  const int width = int(random() % 16);
  return int16_t(random() % (uint32_t(1) << width));
}

TEST(PackedLayout, RoundTripsEveryWidthAndOmega) {
  std::mt19937 random(5);
  for (const int places : {1, 7, 64, 999}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<Marking> markings(8, Marking(size_t(places) + 1, 0));
      PackedLayout layout(std::vector<PackedLayout::Need>(size_t(places) + 1));
      for (Marking& m : markings) {
        for (int k = 1; k <= places; ++k) m[size_t(k)] = RandomCount(random, round % 2 == 1);
        layout = layout.Widened(m.data());
      }
      // Rows side by side, written out of order, as threads write them.
      std::vector<uint8_t> rows(markings.size() * layout.RowBytes() + PackedLayout::Padding, 0xA5);
      for (size_t i = markings.size(); i-- > 0;) layout.Encode(markings[i].data(), rows.data() + i * layout.RowBytes());
      for (size_t i = 0; i < markings.size(); ++i) {
        Marking back(size_t(places) + 1, 0);
        layout.Decode(rows.data() + i * layout.RowBytes(), back.data());
        ASSERT_EQ(back, markings[i]) << places << " places, row " << i;
      }
      // Changing a field changes only it; a wider layout reads the same counts.
      const int place = 1 + int(random() % uint32_t(places));
      const int16_t tokens = int16_t(random() % (layout.NeedOf(place).Largest + 1));
      layout.Set(rows.data(), place, tokens);
      markings[0][size_t(place)] = tokens;
      Marking grown = markings[0];
      grown[size_t(place)] = 32767;
      const PackedLayout wider = layout.Widened(grown.data());
      EXPECT_FALSE(layout.Fits(place, 32767) && layout.Width(place) < 15);
      std::vector<uint8_t> out(wider.RowBytes() + PackedLayout::Padding);
      for (size_t i = 0; i < markings.size(); ++i) {
        wider.Transcode(layout, rows.data() + i * layout.RowBytes(), out.data());
        Marking back(size_t(places) + 1, 0);
        wider.Decode(out.data(), back.data());
        ASSERT_EQ(back, markings[i]) << places << " places, row " << i << " transcoded";
      }
    }
  }
}

TEST(PackedLayout, FieldsAreAsNarrowAsTheirCounts) {
  std::vector<PackedLayout::Need> needs = {{}, {0, false}, {1, false}, {1, true}, {2, false}, {3, true}, {32767, false}};
  const PackedLayout layout(needs);
  const int widths[] = {0, 0, 1, 2, 2, 3, 15};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(layout.Width(k), widths[k]) << "place " << k;
  EXPECT_EQ(layout.RowBytes(), 3u);  // 23 bits
  EXPECT_TRUE(layout.Fits(3, Omega));
  EXPECT_FALSE(layout.Fits(2, Omega));
  EXPECT_FALSE(layout.Fits(4, 4));
  EXPECT_TRUE(layout.Fits(5, 6));
  EXPECT_FALSE(layout.Fits(5, 7));  // 7 is ω's code
}

// Places that hold one token between them share a field naming the one that holds it; a
// firing that moves the token sets the two places in either order.
TEST(PackedLayout, AGroupOfOneTokenPlacesSharesAField) {
  std::vector<PackedLayout::Need> needs(8, PackedLayout::Need{});
  needs[6] = {5, false};
  needs[7] = {0, true};
  const PackedLayout layout(needs, {{1, 3, 4, 5}, {2}});
  EXPECT_EQ(layout.Width(1), 3);  // none or one of four
  EXPECT_EQ(layout.Width(2), 1);
  EXPECT_EQ(layout.RowBytes(), 1u);  // 3 + 1 + 3 + 1 bits
  EXPECT_TRUE(layout.Fits(3, 1));
  EXPECT_FALSE(layout.Fits(3, 2));
  EXPECT_FALSE(layout.FitsAll(Marking{0, 1, 0, 1, 0, 0, 0, 0}.data()));
  const Marking start{0, 0, 1, 1, 0, 0, 5, Omega};
  std::vector<uint8_t> row(layout.RowBytes() + PackedLayout::Padding);
  layout.Encode(start.data(), row.data());
  Marking back(8, 0);
  layout.Decode(row.data(), back.data());
  EXPECT_EQ(back, start);
  for (const bool takeFirst : {false, true}) {
    // The token goes from place 3 to place 5, in a row without padding after it.
    std::vector<uint8_t> moved(row.begin(), row.begin() + long(layout.RowBytes()));
    if (takeFirst) layout.Set(moved.data(), 5, 1);
    layout.Set(moved.data(), 3, 0);
    if (!takeFirst) layout.Set(moved.data(), 5, 1);
    moved.resize(row.size());
    layout.Decode(moved.data(), back.data());
    EXPECT_EQ(back, (Marking{0, 0, 1, 0, 0, 1, 5, Omega})) << takeFirst;
  }
  // A wider layout keeps the groups and reads the same marking.
  const PackedLayout wider = layout.Widened(Marking{0, 0, 0, 0, 0, 0, 300, 0}.data());
  std::vector<uint8_t> out(wider.RowBytes() + PackedLayout::Padding);
  wider.Transcode(layout, row.data(), out.data());
  wider.Decode(out.data(), back.data());
  EXPECT_EQ(back, start);
  EXPECT_EQ(wider.Width(4), 3);
}

// The plain map the store must agree with: each marking's first id, new ids in order.
class PlainStore {
 public:
  uint32_t FindOrInsert(const Marking& m, bool mayInsert) {
    const auto found = ids_.find(m);
    if (found != ids_.end()) return found->second;
    if (!mayInsert) return PackedMarkings::None;
    const auto id = uint32_t(rows_.size());
    ids_.emplace(m, id);
    rows_.push_back(m);
    return id;
  }
  const std::vector<Marking>& Rows() const { return rows_; }

 private:
  std::map<Marking, uint32_t> ids_;
  std::vector<Marking> rows_;
};

void ExpectSameRows(const PackedMarkings& store, const PlainStore& plain, int places, bool sameHash = false) {
  ASSERT_EQ(store.Count(), plain.Rows().size());
  Marking back(size_t(places) + 1, 0);
  for (uint32_t id = 0; id < store.Count(); ++id) {
    store.Decode(id, back.data());
    ASSERT_EQ(back, plain.Rows()[id]) << "id " << id;
    ASSERT_EQ(store.Find(back.data(), sameHash ? 42 : HashOf(back)), id);
  }
}

struct BatchCase {
  int Places;
  int Threads;
  bool SameHash;  // every marking in one shard
  bool Omega;
};

class PackedBatchTest : public testing::TestWithParam<BatchCase> {};

// Batches of markings with many repeats, within and across batches, whose counts grow past
// every width from batch to batch: the ids are those of the plain map for any thread count,
// and the store counts the same bytes as the one that took the batches on one thread.
TEST_P(PackedBatchTest, GivesThePlainMapsIds) {
  const BatchCase c = GetParam();
  std::mt19937 random(uint32_t(c.Places * 31 + c.Threads));
  WorkerPool pool(c.Threads);
  WorkerPool one(1);
  PackedMarkings store(c.Places);
  PackedMarkings alone(c.Places);
  PlainStore plain;
  const size_t stride = size_t(c.Places) + 1;
  for (int batchNumber = 0; batchNumber < 17; ++batchNumber) {
    const size_t n = 1 + random() % (c.Places > 100 ? 300 : 3000);
    const int top = batchNumber < 16 ? (1 << batchNumber) - 1 : 32767;  // the largest count of this batch
    std::vector<int16_t> rows(n * stride, 0);
    std::vector<uint64_t> hashes(n);
    std::vector<uint8_t> mayInsert(n);
    for (size_t i = 0; i < n; ++i) {
      Marking m(stride, 0);
      if (i > 0 && random() % 4 == 0) {
        // A repeat of an earlier marking of the batch or of the store.
        const size_t j = random() % i;
        if (random() % 2 == 0 || plain.Rows().empty())
          std::copy(rows.begin() + long(j * stride), rows.begin() + long(j * stride + stride), m.begin());
        else
          m = plain.Rows()[random() % plain.Rows().size()];
      } else {
        for (int k = 1; k <= c.Places; ++k) {
          const uint32_t pick = random() % 8;
          m[size_t(k)] = c.Omega && pick == 0 ? Omega : pick < 5 ? int16_t(random() % 3) : int16_t(random() % uint32_t(top + 1));
        }
      }
      std::copy(m.begin(), m.end(), rows.begin() + long(i * stride));
      hashes[i] = c.SameHash ? 42 : HashOf(m);
      mayInsert[i] = random() % 5 != 0;
    }
    std::vector<uint32_t> ids(n);
    store.FindOrInsertBatch({rows.data(), stride, hashes.data(), mayInsert.data(), n}, ids.data(), pool);
    std::vector<uint32_t> aloneIds(n);
    alone.FindOrInsertBatch({rows.data(), stride, hashes.data(), mayInsert.data(), n}, aloneIds.data(), one);
    ASSERT_EQ(aloneIds, ids) << "batch " << batchNumber;
    ASSERT_EQ(alone.MemoryBytes(), store.MemoryBytes()) << "batch " << batchNumber;
    for (size_t i = 0; i < n; ++i) {
      const Marking m(rows.begin() + long(i * stride), rows.begin() + long(i * stride + stride));
      ASSERT_EQ(ids[i], plain.FindOrInsert(m, mayInsert[i] != 0)) << "batch " << batchNumber << ", marking " << i;
    }
  }
  ExpectSameRows(store, plain, c.Places, c.SameHash);
}

INSTANTIATE_TEST_SUITE_P(Threads, PackedBatchTest,
                         testing::Values(BatchCase{5, 1, false, false}, BatchCase{5, 1, true, true},
                                         BatchCase{40, 1, false, true}, BatchCase{5, 2, false, true},
                                         BatchCase{5, 3, true, false}, BatchCase{5, 8, false, true},
                                         BatchCase{40, 8, false, false}, BatchCase{999, 3, false, true}),
                         [](const testing::TestParamInfo<BatchCase>& info) {
                           const BatchCase& c = info.param;
                           return std::to_string(c.Places) + "Places" + std::to_string(c.Threads) + "Threads" +
                                  (c.SameHash ? "OneShard" : "") + (c.Omega ? "Omega" : "");
                         });

// Batches of packed rows given in parts, as a caller's tasks make them: some parts grouped by
// the caller, the others by the store, some batches without ids, with side work beside them.
// Each batch gives the ids of the same batch taken on one thread, and afterwards every
// marking is found under its id, those of the batches without ids included.
TEST(PackedMarkings, BatchesInPartsGiveTheIdsOfOneThread) {
  constexpr int Places = 6;
  constexpr size_t Stride = Places + 1;
  for (const int threads : {2, 3, 8}) {
    std::mt19937 random{uint32_t(threads)};
    WorkerPool pool(threads);
    WorkerPool one(1);
    PackedMarkings store(Places);
    PackedMarkings alone(Places);
    const Marking widest(Stride, 7);  // sets both layouts before any row is packed
    bool inserted = false;
    store.FindOrInsert(widest.data(), HashOf(widest), inserted);
    alone.FindOrInsert(widest.data(), HashOf(widest), inserted);
    const size_t rowBytes = store.Layout().RowBytes();
    for (int batch = 0; batch < 40; ++batch) {
      const size_t partCount = 1 + random() % 12;
      std::vector<std::vector<uint8_t>> rows(partCount);
      std::vector<std::vector<uint64_t>> hashes(partCount);
      std::vector<std::vector<uint8_t>> mayInsert(partCount);
      std::vector<PackedMarkings::ShardGroups> groups(partCount);
      std::vector<PackedMarkings::Part> parts;
      size_t positions = 0;
      for (size_t r = 0; r < partCount; ++r) {
        const size_t n = random() % 4 == 0 ? 0 : random() % 300;
        rows[r].resize(n * rowBytes + PackedLayout::Padding);
        for (size_t j = 0; j < n; ++j) {
          Marking m(Stride, 0);
          for (size_t k = 1; k < Stride; ++k) m[k] = int16_t(random() % 3);  // small: many repeats
          store.Layout().Encode(m.data(), rows[r].data() + j * rowBytes);
          hashes[r].push_back(HashOf(m));
          mayInsert[r].push_back(random() % 6 != 0);
        }
        parts.push_back({{rows[r].data(), hashes[r].data(), mayInsert[r].data(), n}, nullptr});
        if (random() % 2 == 0) {
          store.GroupByShard(parts.back().Batch, groups[r]);
          parts.back().Groups = &groups[r];
        }
        positions += n;
      }
      std::vector<uint32_t> expected(positions);
      alone.FindOrInsertParts(parts, expected.data(), one, {});
      std::atomic<int> sideRuns = 0;
      const std::function<void(size_t)> body = [&](size_t) { ++sideRuns; };
      const size_t sideTasks = random() % 10;
      const bool withIds = batch % 3 != 0;
      std::vector<uint32_t> ids(positions);
      store.FindOrInsertParts(parts, withIds ? ids.data() : nullptr, pool, {sideTasks, &body});
      EXPECT_EQ(sideRuns.load(), int(sideTasks));
      if (withIds) {
        ASSERT_EQ(ids, expected) << threads << " threads, batch " << batch;
      }
      ASSERT_EQ(store.Count(), alone.Count()) << threads << " threads, batch " << batch;
    }
    Marking m(Stride, 0);
    for (uint32_t id = 0; id < store.Count(); ++id) {
      ASSERT_EQ(std::memcmp(store.Packed(id), alone.Packed(id), rowBytes), 0) << "marking " << id;
      store.Decode(id, m.data());
      ASSERT_EQ(store.Find(m.data(), HashOf(m)), id) << threads << " threads, marking " << id;
    }
  }
}

// One marking at a time, every count of a place from 0 up to the most a place holds: the
// layout widens through every width and every row reads back.
TEST(PackedMarkings, SingleInsertsWidenThroughEveryWidth) {
  constexpr int Places = 3;
  PackedMarkings store(Places);
  PlainStore plain;
  Marking m(Places + 1, 0);
  for (int count = 0; count <= 32767; count += 1 + count / 64) {
    for (const int16_t third : {int16_t(0), int16_t(count), Omega}) {
      m[1] = int16_t(count);
      m[2] = int16_t(32767 - count);
      m[3] = third;
      bool inserted = false;
      const size_t before = plain.Rows().size();
      const uint32_t expected = plain.FindOrInsert(m, true);
      ASSERT_EQ(store.FindOrInsert(m.data(), HashOf(m), inserted), expected) << count;
      ASSERT_EQ(inserted, plain.Rows().size() > before);
      ASSERT_EQ(store.HasOmega(expected), third == Omega);
    }
  }
  EXPECT_EQ(store.Layout().Width(1), 15);
  ExpectSameRows(store, plain, Places);
}

// Fields sized from the start (as the semiflows prove them) are not written again for counts
// within them; a count beyond them (a wrong bound) still widens the store and is kept whole.
TEST(PackedMarkings, FieldsSizedFromTheStartHoldTheirCountsAndWidenPastThem) {
  constexpr int Places = 3;
  std::vector<PackedLayout::Need> needs(Places + 1);
  needs[1].Largest = 7;
  needs[2].Largest = 1;
  PackedMarkings store(Places, {}, needs);
  EXPECT_EQ(store.Layout().Width(1), 3);
  EXPECT_EQ(store.Layout().Width(2), 1);
  EXPECT_EQ(store.Layout().Width(3), 0);
  PlainStore plain;
  Marking m(Places + 1, 0);
  for (const auto& [first, second, third] : {std::array<int16_t, 3>{7, 1, 0}, {3, 0, 0}, {7, 5, 2}, {40, 1, 0}, {7, 1, 0}}) {
    m[1] = first;
    m[2] = second;
    m[3] = third;
    bool inserted = false;
    ASSERT_EQ(store.FindOrInsert(m.data(), HashOf(m), inserted), plain.FindOrInsert(m, true));
  }
  EXPECT_EQ(store.Layout().Width(1), 6);
  EXPECT_EQ(store.Layout().Width(2), 3);
  ExpectSameRows(store, plain, Places);
}

}  // namespace

}  // namespace zandorim
