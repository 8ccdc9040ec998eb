// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Output files written whole: what is no plain file is refused and left as it
// was, and no temporary file outlives a failed write, an exception or a signal.
#include "output/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "support/files/file_text.h"
#include "support/files/temp_dir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::NewTestDir;
using test::ReadFile;

// Calls WriteWholeFile and WriteWholeStream on real paths in fresh directories and judges the
// outcome from outside. Refusals and failures must come back as false, while an exception from the
// callback must reach the caller. The target is then read back, and NamesIn lists its directory,
// so that a stray temporary file shows up as an extra name. The signal test writes in a forked
// child, since the signal has to kill the writing process, and the parent inspects what is left.
TEST(WholeFile, WhatIsNoPlainFileIsRefusedAndLeftAsItWas) {
  const fs::path dir = NewTestDir("whole-file");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
  fs::create_directory(dir / "folder");
  // Making a device node normally needs root, so a failed mknod is no test failure: the checks on
  // this node are then left out. Numbers 1 and 3 are those of /dev/null on Linux.
  const bool device = mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {(dir / "fifo").string(), "not a regular file (a device or FIFO)"},
      {(dir / "link-to-fifo").string(), "not a regular file (a device or FIFO)"},
      {(dir / "folder").string(), "a folder"},
      {(dir / "folder/").string(), "no file name"},
      {"/dev/stdout", "a stream, not a file"},
      {"/dev/fd/1", "a stream, not a file"},
      {"/proc/self/fd/2", "a stream, not a file"},
      {"/dev/null", "not a regular file (a device or FIFO)"},
  };
  if (device) cases.push_back({(dir / "null").string(), "not a regular file (a device or FIFO)"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Declared inside the loop so that a reason left by one path cannot satisfy the check for the
    // next.
    WholeFileError error;
    EXPECT_FALSE(WriteWholeFile(c.path, "bytes", error));
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_symlink(dir / "link-to-fifo"));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  std::vector<std::string> expected = {"fifo", "folder", "link-to-fifo"};
  // Vectors compare in order, and null comes after link-to-fifo in the alphabet, so appending it
  // keeps the list sorted.
  if (device) expected.push_back("null");
  EXPECT_EQ(test::NamesIn(dir), expected) << "no temporary file is left";

  // A plain file, and a link to one, which is replaced by the file written.
  std::ofstream(dir / "target") << "old";
  fs::create_symlink(dir / "target", dir / "link");
  WholeFileError error;
  EXPECT_TRUE(WriteWholeFile((dir / "plain").string(), "new", error)) << error.reason;
  EXPECT_TRUE(WriteWholeFile((dir / "link").string(), "new", error)) << error.reason;
  EXPECT_EQ(ReadFile((dir / "plain").string()), "new");
  EXPECT_EQ(ReadFile((dir / "link").string()), "new");
  EXPECT_EQ(ReadFile((dir / "target").string()), "old") << "a link is never written through";
}

TEST(WholeFile, NoTemporaryFileOutlivesAFailureOrAnException) {
  const fs::path dir = NewTestDir("whole-file");
  const std::string path = (dir / "out").string();
  std::ofstream(path) << "before";
  WholeFileError error;
  EXPECT_FALSE(WriteWholeFile(
      path, [](std::FILE*) { return false; }, error));
  EXPECT_THROW(WriteWholeFile(
                   path,
                   [](std::FILE* file) -> bool {
                     // Output has begun when the exception leaves the callback, so there is a
                     // started file to clean up before bad_alloc is passed on.
                     std::fputs("half", file);
                     throw std::bad_alloc();
                   },
                   error),
               std::bad_alloc);
  // The parent folder does not exist, so no file can be created in it; the reason must carry the
  // system's text for ENOENT.
  EXPECT_FALSE(WriteWholeStream((dir / "missing" / "out").string(),
                                [](std::ostream& out) { out << "x"; }, error));
  EXPECT_NE(error.reason.find("folder not writable: No such file or directory"), std::string::npos)
      << error.reason;
  EXPECT_EQ(ReadFile(path), "before");
  EXPECT_EQ(test::NamesIn(dir), std::vector<std::string>{"out"});
}

// A signal whose default ends the program, arriving while the file is written:
// it ends the program as it would have, and the temporary file is gone.
TEST(WholeFile, ASignalMeanwhileRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    const fs::path dir = NewTestDir("whole-file");
    const std::string path = (dir / "s.csv").string();
    std::ofstream(path) << "before";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Ignored signals stay ignored across fork, as SIGHUP does under nohup; with the default set
      // again the signal can end the child.
      std::signal(signal, SIG_DFL);
      WholeFileError error;
      WriteWholeStream(
          path,
          [signal](std::ostream& out) {
            out << std::string(100000, 'x');
            out.flush();
            ::kill(::getpid(), signal);
            out << "after the signal";
          },
          error);
      // Reached only if the signal did not end the child, and WIFSIGNALED then fails in the
      // parent. _exit also keeps the child from going on with the remaining tests.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(ReadFile(path), "before");
    EXPECT_EQ(test::NamesIn(dir), std::vector<std::string>{"s.csv"});
  }
  // The signals are as they were after the file was written.
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace kv
