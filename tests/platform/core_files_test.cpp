// Whole-file writes and bounded reads against what may sit at a path instead of a regular
// file: a folder, a FIFO, a link to one. Nothing but a regular file is replaced or read, and
// nothing here ever blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/bounded_file.h"
#include "platform/core/replace_file.h"
#include "support/headless_engine.h"

namespace fs = std::filesystem;

namespace tamrix {
namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

enum class Kind { folder, fifo, linkToFifo };

void make(const fs::path& p, Kind k) {
  switch (k) {
    case Kind::folder:
      fs::create_directories(p / "kept");
      break;
    case Kind::fifo:
      ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
      break;
    case Kind::linkToFifo:
      ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0644), 0);
      fs::create_symlink(p.string() + ".fifo", p);
      break;
  }
}

bool stillThere(const fs::path& p, Kind k) {
  struct stat st {};
  if (k == Kind::folder) return fs::exists(p / "kept");
  return ::stat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(CoreFiles, OnlyARegularFileIsReplaced) {
  for (const Kind k : {Kind::folder, Kind::fifo, Kind::linkToFifo}) {
    SCOPED_TRACE(static_cast<int>(k));
    test::TempDir dir;
    const fs::path target = fs::path(dir.path()) / "shot.png";
    make(target, k);
    std::string why;
    EXPECT_FALSE(replaceFile(target.string(), "png", 3, &why));
    EXPECT_EQ(why, "not a regular file, left as it is");
    EXPECT_TRUE(stillThere(target, k));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / ".shot.png.tmp"));
  }
  std::string why;
  EXPECT_FALSE(replaceFile("", "png", 3, &why));
  EXPECT_EQ(why, "no file name given");

  test::TempDir dir;
  const fs::path file = fs::path(dir.path()) / "shot.png";
  ASSERT_TRUE(replaceFile(file.string(), "old", 3));
  ASSERT_TRUE(replaceFile(file.string(), "new!", 4));
  EXPECT_EQ(readAll(file), "new!");
  // A FIFO planted under the temporary name is neither written through nor waited on.
  ASSERT_EQ(::mkfifo((fs::path(dir.path()) / ".shot.png.tmp").c_str(), 0644), 0);
  ASSERT_TRUE(replaceFile(file.string(), "again", 5));
  EXPECT_EQ(readAll(file), "again");
}

TEST(CoreFiles, ABoundedReadRefusesWhatIsNotARegularFileWithoutWaiting) {
  for (const Kind k : {Kind::folder, Kind::fifo, Kind::linkToFifo}) {
    SCOPED_TRACE(static_cast<int>(k));
    test::TempDir dir;
    const fs::path target = fs::path(dir.path()) / "settings.json";
    make(target, k);
    std::string text = "left over", why;
    EXPECT_EQ(readBoundedFile(target.string(), 1024, text, why), BoundedRead::unreadable);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace tamrix
