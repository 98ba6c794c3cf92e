// The terminal's key bytes decoded into key actions: the kitty protocol's presses, repeats and
// releases, the usual sequences of terminals without it, and the answers to the start's queries.
#include "platform/terminal/KittyKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::KeyDecoder;

struct Want {
  int scan;
  int ch;
  bool autoRelease;
  bool operator==(const Want&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Want& w) {
  return os << "{" << w.scan << ", " << w.ch << (w.autoRelease ? ", tap}" : "}");
}

std::vector<Want> Decode(KeyDecoder& d, std::string_view bytes) {
  std::vector<KeyAction> out;
  d.Feed(bytes, 7, out);
  std::vector<Want> got;
  for (const KeyAction& a : out) {
    EXPECT_EQ(a.time, 7);
    got.push_back({a.scan, a.ch, a.autoRelease});
  }
  return got;
}

std::vector<Want> Decode(std::string_view bytes, bool releases) {
  KeyDecoder d;
  d.SetRealReleases(releases);
  return Decode(d, bytes);
}

struct Case {
  const char* bytes;
  std::vector<Want> want;
};

TEST(KittyKeys, ProtocolReportsPressesRepeatsAndReleases) {
  const std::vector<Case> cases = {
      {"\x1b[A", {{72, -1, false}}},
      {"\x1b[1;1:2A", {{72, -1, false}}},
      {"\x1b[1;1:3A", {{200, -1, false}}},
      {"\x1b[B", {{80, -1, false}}},
      {"\x1b[1;1:3C", {{205, -1, false}}},
      {"\x1b[D", {{75, -1, false}}},
      {"\x1b[H", {{71, -1, false}}},
      {"\x1b[1;1:3F", {{207, -1, false}}},
      {"\x1b[5~", {{73, -1, false}}},
      {"\x1b[6;1:3~", {{209, -1, false}}},
      {"\x1b[7~", {{71, -1, false}}},
      {"\x1b[8;1:2~", {{79, -1, false}}},
      {"\x1b[27u", {{1, 27, false}}},
      {"\x1b[27;1:3u", {{129, -1, false}}},
      {"\x1b[13u", {{28, 13, false}}},
      {"\x1b[13;1:3u", {{156, -1, false}}},
      {"\x1b[127u", {{14, 8, false}}},
      {"\x1b[9u", {{15, 9, false}}},
      {"\x1b[97;;97u", {{30, 'a', false}}},
      {"\x1b[97;1:2;97u", {{30, 'a', false}}},
      {"\x1b[97;1:3u", {{158, -1, false}}},
      {"\x1b[97u", {{30, 'a', false}}},
      {"\x1b[97;2;65u", {{30, 'A', false}}},
      {"\x1b[97;2u", {{30, 'A', false}}},
      {"\x1b[97;65u", {{30, 'A', false}}},  // Caps Lock
      {"\x1b[49;;49u", {{2, '1', false}}},
      {"\x1b[49;2;33u", {{2, '!', false}}},
      {"\x1b[49:33;2u", {{2, '!', false}}},   // the shifted key named, no text
      {"\x1b[38;2;49u", {{8, '1', false}}},   // a layout whose digits are shifted: its text wins
      {"\x1b[97;5u", {{30, 1, false}}},       // Ctrl-A
      {"\x1b[233;;233u", {{0, 130, false}}},  // é
      {"\x1b[0;;233u", {{0, 130, false}}},    // text on no key
      {"\x1b[57400;129;49u", {{79, '1', false}}},
      {"\x1b[57400u", {{79, -1, false}}},
      {"\x1b[57419;1:3u", {{200, -1, false}}},
      {"\x1b[57414u", {{28, 13, false}}},
      {"\x1b[57441;2u", {{42, -1, false}}},
      {"\x1b[57441;1:3u", {{170, -1, false}}},
      {"\x1b[57376u", {}},  // F13: no key of the PC
      {"\x1b[1;5P", {{59, -1, false}}},
      {"\x1b[24;1:3~", {{216, -1, false}}},
      {"\x1b[57364u", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes, true), c.want) << testing::PrintToString(c.bytes);
}

TEST(KittyKeys, LegacySequencesAreTaps) {
  const std::vector<Case> cases = {
      {"\x1b[A", {{72, -1, true}}},
      {"\x1bOA", {{72, -1, true}}},
      {"\x1b[B", {{80, -1, true}}},
      {"\x1bOC", {{77, -1, true}}},
      {"\x1b[D", {{75, -1, true}}},
      {"\x1b[H", {{71, -1, true}}},
      {"\x1bOF", {{79, -1, true}}},
      {"\x1b[1~", {{71, -1, true}}},
      {"\x1b[4~", {{79, -1, true}}},
      {"\x1b[5~", {{73, -1, true}}},
      {"\x1b[6~", {{81, -1, true}}},
      {"\x1b[2~", {{82, -1, true}}},
      {"\x1b[3~", {{83, -1, true}}},
      {"\x1bOP", {{59, -1, true}}},
      {"\x1b[21~", {{68, -1, true}}},
      {"\x1b[Z", {{15, -1, true}}},
      {"\x1bOM", {{28, 13, true}}},
      {"\r", {{28, 13, true}}},
      {"\x7f", {{14, 8, true}}},
      {"\t", {{15, 9, true}}},
      {"\x01", {{30, 1, true}}},
      {"a", {{30, 'a', true}}},
      {"Z", {{44, 'Z', true}}},
      {"5", {{6, '5', true}}},
      {"\xc3\xa9", {{0, 130, true}}},
      {"\xe2\x82\xac", {}},                         // € is not in code page 437
      {"\x1bx", {{1, 27, true}, {45, 'x', true}}},  // Alt-X
      {"ab\x1b[A", {{30, 'a', true}, {48, 'b', true}, {72, -1, true}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decode(c.bytes, false), c.want) << testing::PrintToString(c.bytes);
  // Typed text stays a tap while the protocol is on: no release will come for it.
  EXPECT_EQ(Decode("a", true), (std::vector<Want>{{30, 'a', true}}));
}

TEST(KittyKeys, AnswersToTheStartQueriesAreTakenOutOfTheInput) {
  KeyDecoder kitty;
  EXPECT_TRUE(Decode(kitty, "\x1b[?27u\x1b[?62;22c").empty());
  EXPECT_TRUE(kitty.Replies().kittyFlags);
  EXPECT_TRUE(kitty.Replies().deviceAttributes);

  // Keys typed ahead of a terminal that answers only the device attributes are kept.
  KeyDecoder plain;
  EXPECT_EQ(Decode(plain, "a\x1b[?1;2c"), (std::vector<Want>{{30, 'a', true}}));
  EXPECT_FALSE(plain.Replies().kittyFlags);
  EXPECT_TRUE(plain.Replies().deviceAttributes);
  EXPECT_TRUE(Decode(plain, "\x1b[>1;10;0c").empty());  // a secondary answer is no key either
}

TEST(KittyKeys, SequencesSplitAcrossReadsWaitForTheirRest) {
  KeyDecoder d;
  d.SetRealReleases(true);
  EXPECT_TRUE(Decode(d, "\x1b").empty());
  EXPECT_TRUE(d.Pending());
  EXPECT_TRUE(Decode(d, "[97;1").empty());
  EXPECT_EQ(Decode(d, ":3u\xc3"), (std::vector<Want>{{158, -1, false}}));
  EXPECT_EQ(Decode(d, "\xa9"), (std::vector<Want>{{0, 130, true}}));
  EXPECT_FALSE(d.Pending());

  // Nothing more came: a lone Escape, or an unfinished sequence typed as it stands.
  std::vector<KeyAction> out;
  Decode(d, "\x1b");
  d.Flush(9, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].scan, 1);
  EXPECT_EQ(out[0].time, 9);
  out.clear();
  Decode(d, "\x1b[1;");
  d.Flush(9, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].ch, '[');
  EXPECT_EQ(out[3].ch, ';');
  EXPECT_FALSE(d.Pending());
}

TEST(KittyKeys, NoiseIsNotHeldForever) {
  KeyDecoder d;
  EXPECT_TRUE(Decode(d, "\x1b[" + std::string(100, '1')).empty());
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(Decode(d, "a"), (std::vector<Want>{{30, 'a', true}}));
}

}  // namespace
