// The terminal's write loop on a pipe that fills: what a full terminal does is the caller's rule,
// partial writes go on, a failed write ends it without asking the rule.
#include "platform/terminal/TermWrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

namespace {

using terminal::WaitForRoom;
using terminal::WriteToTerminal;

// A pipe whose writing end does not block, as the terminal is when it stops taking output.
struct FullablePipe {
  int read = -1, write = -1;
  FullablePipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    read = fds[0];
    write = fds[1];
    fcntl(write, F_SETFL, fcntl(write, F_GETFL) | O_NONBLOCK);
    fcntl(read, F_SETFL, fcntl(read, F_GETFL) | O_NONBLOCK);
  }
  ~FullablePipe() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
  std::string Drain() const {
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(read, buf, sizeof buf)) > 0;)
      got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
};

std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
  return s;
}

TEST(TermWrite, AFullTerminalFollowsTheCallersRule) {
  FullablePipe pipe;
  ASSERT_GE(pipe.write, 0);
  const std::size_t room = static_cast<std::size_t>(fcntl(pipe.write, F_GETPIPE_SZ));
  const std::string bytes = Pattern(room * 3 + 17);

  // Giving up: the terminal keeps what it took, a prefix, and the count says how much.
  int asked = 0;
  std::size_t took = WriteToTerminal(pipe.write, bytes, [&] { return ++asked, false; });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(took, room);
  EXPECT_EQ(pipe.Drain(), bytes.substr(0, room));

  // Waiting while the reader makes room: every byte arrives, once and in order.
  std::string got;
  took = WriteToTerminal(pipe.write, bytes, [&] {
    got += pipe.Drain();
    return WaitForRoom(pipe.write, 100);
  });
  got += pipe.Drain();
  EXPECT_EQ(took, bytes.size());
  EXPECT_EQ(got, bytes);
}

TEST(TermWrite, AGoneTerminalEndsTheWriteWithoutWaiting) {
  FullablePipe pipe;
  ASSERT_GE(pipe.write, 0);
  close(pipe.read);
  pipe.read = -1;
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  int asked = 0;
  EXPECT_EQ(WriteToTerminal(pipe.write, "abc", [&] { return ++asked, true; }), 0u);
  EXPECT_EQ(asked, 0);
  sigaction(SIGPIPE, &old, nullptr);
}

TEST(TermWrite, WaitForRoomTellsAFullTerminalFromOneWithRoom) {
  FullablePipe pipe;
  ASSERT_GE(pipe.write, 0);
  EXPECT_TRUE(WaitForRoom(pipe.write, 0));
  WriteToTerminal(pipe.write, Pattern(static_cast<std::size_t>(fcntl(pipe.write, F_GETPIPE_SZ))),
                  [] { return false; });
  EXPECT_FALSE(WaitForRoom(pipe.write, 20));
  pipe.Drain();
  EXPECT_TRUE(WaitForRoom(pipe.write, 20));
}

}  // namespace
