// A file's bytes reach their readers whole and in order however the file hands them out.
#include <gtest/gtest.h>

#include <string>

#include "console/Files.h"

namespace {

// A file that gives its bytes a few at a time, as a disk or a pipe may.
class ChunkedReader : public FileReader {
 public:
  ChunkedReader(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  const std::string& Error() const override { return error_; }

 protected:
  // Shows the next chunk_ bytes, fewer at the end of the text, as a begin and end pointer into
  // bytes_. False means that nothing is left, and then no new range is shown.
  bool Refill() override {
    if (at_ >= bytes_.size()) return false;
    const std::size_t n = std::min(chunk_, bytes_.size() - at_);
    Show(bytes_.data() + at_, bytes_.data() + at_ + n);
    at_ += n;
    return true;
  }

 private:
  std::string bytes_, error_;
  std::size_t chunk_, at_ = 0;
};

TEST(FileReader, TakePeekAndReadAcrossRefills) {
  // Ten bytes in chunks of 1 to 100: the five-byte Read crosses several refills at the small
  // sizes, and at 100 a single refill holds everything.
  for (std::size_t chunk : {1, 2, 3, 7, 100}) {
    ChunkedReader in("abcdefghij", chunk);
    EXPECT_EQ(in.Peek(), 'a') << chunk;
    EXPECT_EQ(in.Take(), 'a') << chunk;
    char out[5];
    EXPECT_EQ(in.Read(out, 5), 5u) << chunk;
    EXPECT_EQ(std::string(out, 5), "bcdef") << chunk;
    EXPECT_EQ(in.Peek(), 'g') << chunk;
    // Four bytes remain, so Read returns a short count rather than failing.
    EXPECT_EQ(in.Read(out, 5), 4u) << chunk;
    EXPECT_EQ(std::string(out, 4), "ghij") << chunk;
    EXPECT_EQ(in.Take(), FileReader::kEnd) << chunk;
    EXPECT_EQ(in.Peek(), FileReader::kEnd) << chunk;
    EXPECT_EQ(in.Read(out, 5), 0u) << chunk;
  }
}

TEST(FileReader, BytesAboveSevenBitsAreNotTheEnd) {
  ChunkedReader in("\xff\x80", 1);
  // Held in a signed char, 0xff would be -1; it has to come out as 255 and differ from kEnd.
  EXPECT_EQ(in.Take(), 0xff);
  EXPECT_EQ(in.Take(), 0x80);
  EXPECT_EQ(in.Take(), FileReader::kEnd);
}

TEST(FileReader, ReadUpToTellsAFileOfExactlyTheLimitFromALongerOne) {
  struct Case {
    std::size_t size, max;
    bool whole;
  };
  // A full buffer does not prove that the file has ended. With 10 bytes, a limit of 9 and chunks
  // of 3, the limit falls exactly on a refill, so the tenth byte is found by asking for more. A
  // file that is too long still leaves its first max bytes in out.
  for (Case c : {Case{0, 0, true}, Case{10, 10, true}, Case{11, 10, false}, Case{10, 9, false},
                 Case{5, 10, true}}) {
    ChunkedReader in(std::string(c.size, 'x'), 3);
    std::string out;
    EXPECT_EQ(ReadUpTo(in, c.max, out), c.whole) << c.size << " bytes, at most " << c.max;
    EXPECT_EQ(out.size(), std::min(c.size, c.max)) << c.size << " bytes, at most " << c.max;
  }
}

}  // namespace
