// File names as text: the same parts and the same normal form as a POSIX system gives them.
#include "console/PathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The results expected for one path. The parent and the last part are cut from the path as
// written, not from its normal form: "/a//b//" has the parent "/a//b" and an empty last part.
struct PathCase {
  const char* path;
  const char* normal;
  const char* parent;
  const char* last;
};

// Normal form merges slashes, drops "." and lets ".." cancel the name before it, so "a/b/../c"
// becomes "a/c". A ".." with nothing to cancel stays in a relative path and vanishes at the root;
// a path that cancels out entirely becomes ".". A final slash survives after a name but not after
// "..", and "//" alone keeps both slashes.
const PathCase kPaths[] = {
    {"", "", "", ""},
    {"/", "/", "/", ""},
    {"//", "//", "//", ""},
    {"a", "a", "", "a"},
    {"a/", "a/", "a", ""},
    {"a//", "a/", "a", ""},
    {"/a", "/a", "/", "a"},
    {"//a", "/a", "/", "a"},
    {"a/b", "a/b", "a", "b"},
    {"a//b", "a/b", "a", "b"},
    {"/a//b//", "/a/b/", "/a//b", ""},
    {".", ".", "", "."},
    {"./", ".", ".", ""},
    {"./a", "a", ".", "a"},
    {"a/.", "a/", "a", "."},
    {"a/./b", "a/b", "a/.", "b"},
    {"..", "..", "", ".."},
    {"../", "..", "..", ""},
    {"../.", "..", "..", "."},
    {"../..", "../..", "..", ".."},
    {"../a/", "../a/", "../a", ""},
    {"a/..", ".", "a", ".."},
    {"a/../", ".", "a/..", ""},
    {"a/../..", "..", "a/..", ".."},
    {"x/a/..", "x/", "x/a", ".."},
    {"a/b/../c", "a/c", "a/b/..", "c"},
    {"a/b/c/../../d", "a/d", "a/b/c/../..", "d"},
    {"foo/.///bar/../", "foo/", "foo/.///bar/..", ""},
    {"/..", "/", "/", ".."},
    {"/../a", "/a", "/..", "a"},
    {"/a/../..", "/", "/a/..", ".."},
    {"/./", "/", "/.", ""},
    {"a/..b", "a/..b", "a", "..b"},
    {"a/...", "a/...", "a", "..."},
    {"..a/..", ".", "..a", ".."},
};

TEST(PathText, NormalFormParentAndLastPart) {
  for (const PathCase& c : kPaths) {
    EXPECT_EQ(pathtext::Normal(c.path), c.normal) << c.path;
    EXPECT_EQ(pathtext::Parent(c.path), c.parent) << c.path;
    EXPECT_EQ(pathtext::LastPart(c.path), c.last) << c.path;
  }
}

TEST(PathText, AJoinedNameGoesInsideTheFolderUnlessItIsAbsolute) {
  struct JoinCase {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // A slash is added when the folder is not empty and does not already end in one, so "a" with an
  // empty name gives "a/". Join does not normalise: "a//" and "x" stay "a//x".
  const JoinCase cases[] = {
      {"", "x", "x"},    {"a", "x", "a/x"},     {"a/", "x", "a/x"},  {"/", "x", "/x"},
      {"a", "/x", "/x"}, {"a", "x/y", "a/x/y"}, {"a", "", "a/"},     {"a/", "", "a/"},
      {"", "", ""},      {"a//", "x", "a//x"},  {"..", "x", "../x"},
  };
  for (const JoinCase& c : cases)
    EXPECT_EQ(pathtext::Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

}  // namespace
