/*
 * Checks the settings store against real files in throwaway folders. A typical test changes a
 * store inside an inner block, lets its destructor save, then opens a second store on the same
 * folder to see what reached the disk. The damage tests go the other way: they write raw bytes as
 * settings.json and its backup, open a store, and judge it by the values it offers, the files it
 * set aside and the lines it logged. The log is shared by the whole process, so it has to be
 * cleared before the step whose lines are counted. The last two tests change environment variables
 * and put them back.
 */
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/log/log.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings/settings_format.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace tamrix {
namespace {

// Owns a folder with a unique name and deletes the whole tree at the end. Copying is off because
// the first copy to go would delete the folder under the other.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() / ("tamrix-settings-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code does not throw on a failed removal, which would end the
    // program from inside a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Binary mode keeps each byte as it is. A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the old contents. The stream closes on return, so a store opened next sees all the
// bytes.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> settingsLog() {
  std::vector<std::string> out;
  for (const std::string& line : logLines()) {
    if (line.rfind("settings:", 0) == 0) out.push_back(line);
  }
  return out;
}

// The order of directory entries is unspecified, so callers expect a single file or sort what they
// read.
std::vector<fs::path> corruptFiles(const TempDir& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) out.push_back(e.path());
  }
  return out;
}

// The bytes a store writes for {"x": x}.
std::string fileWithX(int x) {
  // The inner block ends the store, and so saves it, before the file is read; the folder goes only
  // after the bytes are copied out.
  TempDir scratch;
  {
    SettingsStore store(scratch.str());
    store.set("x", x);
  }
  return readBytes(scratch / "settings.json");
}

// Puts entries into a valid outer object, so a case built with it can be refused only for what its
// entries hold.
std::string settingsJson(const std::string& entries) {
  return R"({"format":"tamrix-settings","version":1,"entries":[)" + entries + "]}";
}

using Value = std::variant<int, float, std::string>;

// The alternative held by the variant picks the overload of set, so the type is stored along with
// the value.
void setValue(SettingsStore& store, const std::string& key, const Value& v) {
  std::visit([&](const auto& x) { store.set(key, x); }, v);
}

// Each default passed to get differs from the expected value, so a key that reads as absent cannot
// pass: an expected 0 is asked for with default 1, any other int with 0.
void expectValue(const SettingsStore& store, const std::string& key, const Value& v) {
  ASSERT_TRUE(store.has(key));
  if (const int* i = std::get_if<int>(&v)) {
    EXPECT_EQ(store.get(key, *i == 0 ? 1 : 0), *i);
  } else if (const float* f = std::get_if<float>(&v)) {
    const float got = store.get(key, 12345.0f);
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Comparing bits tells -0.0f (0x80000000) from 0.0f (0), which == would call equal. NaN is
      // handled apart, as it need not keep its exact bits.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f)) << got;
    }
  } else {
    const std::string& s = std::get<std::string>(v);
    EXPECT_EQ(store.get(key, s + "?"), s);
  }
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own and a cleared log.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { clearLog(); }
  std::string dir() const { return dir_.str(); }
  TempDir dir_;
};

TEST_F(SettingsStoreTest, RoundTripsAwkwardKeysAndValues) {
  struct Case {
    const char* name;
    std::string key;
    Value value;
  };
  // Strings with a NUL inside need the s suffix, or they would end there. The longest value is
  // exactly at the bound and ends in an invalid UTF-8 byte, so size and odd bytes are tried
  // together.
  const std::vector<Case> cases = {
      {"int zero", "i0", 0},
      {"int min", "imin", INT_MIN},
      {"int max", "imax", INT_MAX},
      {"float", "f", 0.1f},
      {"negative zero", "fzero", -0.0f},
      {"float max", "fmax", FLT_MAX},
      {"denormal", "fden", std::numeric_limits<float>::denorm_min()},
      {"infinity", "finf", INFINITY},
      {"minus infinity", "fninf", -INFINITY},
      {"nan", "fnan", NAN},
      {"empty string", "s", ""s},
      {"quotes, backslash, braces", "quote", "say \"hi\" \\ {}[],"s},
      {"newlines", "nl", "a\nb\r\n"s},
      {"control characters", "ctl", "\x01\x1f\x7f"s},
      {"NUL byte", "nul", "a\0b\0"s},
      {"UTF-8 text", "utf8", "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x99\x82"s},
      {"invalid bytes", "bad", "\xff\xfe"s},
      {"truncated sequence", "cut", "ok\xe6\x97"s},
      {"surrogate", "surrogate", "\xed\xa0\x80"s},
      {"overlong", "overlong", "\xc0\x80"s},
      {"above U+10FFFF", "toobig", "\xf4\x90\x80\x80"s},
      {"longest", "long", std::string(kMaxSettingsValueBytes - 1, 'x') + "\xff"},
      {"empty key", ""s, 1},
      {"key with quotes", "k\"e\\y", 2},
      {"key with newline", "k\ny", 3},
      {"key with NUL", "k\0y"s, 4},
      {"key of invalid UTF-8", "k\xff\x80y"s, 5},
      {"longest key", std::string(kMaxSettingsKeyBytes, 'k'), 6},
  };
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "writer thread" : "synchronous");
    // A new folder for each mode, so the second mode cannot pass by reading the file of the first.
    TempDir d;
    {
      SettingsStore store(d.str(), threaded);
      for (const Case& c : cases) setValue(store, c.key, c.value);
      // Read back before any flush, so this checks the state in memory; the reopened store below
      // checks the file.
      for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectValue(store, c.key, c.value);
      }
      store.frameFlush();
    }
    SettingsStore reopened(d.str(), threaded);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      expectValue(reopened, c.key, c.value);
    }
  }
  EXPECT_TRUE(settingsLog().empty());
}

TEST_F(SettingsStoreTest, OtherTypeReadsAsAbsent) {
  {
    SettingsStore store(dir());
    store.set("i", 7);
    store.set("f", 1.5f);
    store.set("s", "text");
    // The type of the default selects the type asked for. A mismatch gives back the default, yet
    // has() still reports the key.
    EXPECT_EQ(store.get("i", 2.5f), 2.5f);
    EXPECT_EQ(store.get("i", "def"), "def");
    EXPECT_EQ(store.get("f", 9), 9);
    EXPECT_EQ(store.get("f", "def"), "def");
    EXPECT_EQ(store.get("s", 9), 9);
    EXPECT_EQ(store.get("s", 2.5f), 2.5f);
    EXPECT_TRUE(store.has("i") && store.has("f") && store.has("s"));
    EXPECT_EQ(store.get("absent", 3), 3);
    EXPECT_EQ(store.get("absent", std::string("d")), "d");

    // Setting replaces the type too.
    store.set("i", "now text");
    EXPECT_EQ(store.get("i", 0), 0);
  }
  SettingsStore reopened(dir());
  EXPECT_EQ(reopened.get("i", "def"), "now text");
  EXPECT_EQ(reopened.get("i", 0), 0);
}

TEST_F(SettingsStoreTest, HasAndRemove) {
  {
    SettingsStore store(dir());
    EXPECT_FALSE(store.has("a"));
    store.set("a", 1);
    store.set("b", 2);
    EXPECT_TRUE(store.has("a"));
    // Puts "a" on disk first, so the later removal has to change a saved file and not merely
    // cancel a change still waiting.
    store.flushNow();
    store.remove("a");
    store.remove("never set");
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.get("a", -1), -1);
  }
  SettingsStore reopened(dir());
  EXPECT_FALSE(reopened.has("a"));
  EXPECT_EQ(reopened.get("b", 0), 2);
}

TEST_F(SettingsStoreTest, ChangesShowAtOnceAndTheLastFrameWins) {
  {
    SettingsStore store(dir());
    for (int i = 0; i < 200; ++i) {
      store.set("counter", i);
      ASSERT_EQ(store.get("counter", -1), i);
      store.frameFlush();
    }
  }  // the destructor saves the newest state
  SettingsStore reopened(dir());
  EXPECT_EQ(reopened.get("counter", -1), 199);
}

TEST_F(SettingsStoreTest, FlushNowIsDurableAndKeepsThePreviousFileAsBackup) {
  SettingsStore store(dir());
  store.set("x", 1);
  store.flushNow();
  {
    // Opened while the first store is still alive, so the value can come only from the disk and
    // not from a save made by the destructor.
    SettingsStore reader(dir(), false);
    EXPECT_EQ(reader.get("x", 0), 1);
  }
  store.set("x", 2);
  store.flushNow();

  TempDir fromBackup;
  // The backup is copied alone into an empty folder under the main name, so it must be a whole
  // file that opens by itself. It holds 1, the state before the second flush.
  fs::copy_file(dir_ / "settings.json.bak", fromBackup / "settings.json");
  SettingsStore backup(fromBackup.str(), false);
  EXPECT_EQ(backup.get("x", 0), 1);
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, SettingTheSameValueWritesNothing) {
  SettingsStore store(dir());
  store.set("x", 1);
  // NaN is not equal to itself, so a plain comparison would take the second set of the same NaN
  // for a change and write again.
  store.set("nan", NAN);
  store.flushNow();
  // With the file deleted, any write would bring it back, which makes its absence below the proof
  // that nothing was saved.
  fs::remove(dir_ / "settings.json");
  store.set("x", 1);
  store.set("nan", NAN);
  store.remove("never set");
  store.frameFlush();
  store.flushNow();
  EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
  // The counter-check: a real change does write, so the missing file above was not due to saving
  // being broken.
  store.set("x", 2);
  store.flushNow();
  EXPECT_TRUE(fs::exists(dir_ / "settings.json"));
}

TEST_F(SettingsStoreTest, MissingFileOrFolderIsEmptyAndQuiet) {
  const std::string nested = (dir_ / "not" / "yet").string();
  {
    SettingsStore store(nested);
    EXPECT_EQ(store.directory(), nested);
    EXPECT_FALSE(store.has("x"));
    store.set("x", 1);
  }
  EXPECT_TRUE(fs::exists(fs::path(nested) / "settings.json"));
  EXPECT_TRUE(settingsLog().empty());
}

TEST_F(SettingsStoreTest, BadFileIsSetAsideThenBackupThenDefaults) {
  // The good file would give x = 2 and the backup gives 1, so the value read later tells which of
  // them was used.
  const std::string whole = fileWithX(2);
  const std::string goodBackup = fileWithX(1);
  const std::string garbage = "\x00\xff\x13garbage"s;
  struct Case {
    const char* name;
    std::string contents;
  };
  // Each of these must be refused as a whole, with no entry kept. 4294967296 is 2^32 and would
  // wrap to 0 in 32 bits; 1e300 is far above the largest float, about 3.4e38; 2 *
  // kMaxSettingsValueBytes + 2 hex digits decode to one byte more than the bound.
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"truncated halfway", whole.substr(0, whole.size() / 2)},
      {"last bytes missing", whole.substr(0, whole.size() - 2)},
      {"binary garbage", garbage},
      {"trailing garbage", whole + "x"},
      {"JSON of another shape", R"({"a":1})"},
      {"a list", "[1,2,3]"},
      {"unknown version", R"({"format":"tamrix-settings","version":2,"entries":[]})"},
      {"extra top-level field", R"({"format":"tamrix-settings","version":1,"entries":[],"more":0})"},
      {"entries not a list", R"({"format":"tamrix-settings","version":1,"entries":{}})"},
      {"int given as text", settingsJson(R"({"key":"x","int":"7"})")},
      {"int out of range", settingsJson(R"({"key":"x","int":4294967296})")},
      {"fraction as int", settingsJson(R"({"key":"x","int":1.5})")},
      {"float out of range", settingsJson(R"({"key":"x","float":1e300})")},
      {"float word unknown", settingsJson(R"({"key":"x","float":"huge"})")},
      {"key not text", settingsJson(R"({"key":5,"int":1})")},
      {"bad hex", settingsJson(R"({"key_hex":"zz","int":1})")},
      {"odd hex", settingsJson(R"({"key":"x","string_hex":"abc"})")},
      {"entry without value", settingsJson(R"({"key":"x"})")},
      {"entry with two values", settingsJson(R"({"key":"x","int":1,"float":2})")},
      {"entry not an object", settingsJson("7")},
      {"repeated key", settingsJson(R"({"key":"x","int":1},{"key":"x","int":2})")},
      {"deep nesting", std::string(100000, '[')},
      {"nesting inside an entry", settingsJson(R"({"key":"x","int":[[1]]})")},
      {"invalid UTF-8 in text", settingsJson("{\"key\":\"\xff\",\"int\":1}")},
      {"value beyond the bound",
       settingsJson(R"({"key":"x","string":")" + std::string(kMaxSettingsValueBytes + 1, 'a') + R"("})")},
      {"key beyond the bound",
       settingsJson(R"({"key":")" + std::string(kMaxSettingsKeyBytes + 1, 'k') + R"(","int":1})")},
      {"hex value beyond the bound",
       settingsJson(R"({"key":"x","string_hex":")" + std::string(2 * kMaxSettingsValueBytes + 2, '6') + R"("})")},
  };
  enum class Backup { good, missing, corrupt };
  for (const Backup backup : {Backup::good, Backup::missing, Backup::corrupt}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (backup == Backup::good      ? ", good backup"
                                          : backup == Backup::missing ? ", no backup"
                                                                      : ", corrupt backup"));
      TempDir d;
      writeBytes(d / "settings.json", c.contents);
      if (backup == Backup::good) writeBytes(d / "settings.json.bak", goodBackup);
      if (backup == Backup::corrupt) writeBytes(d / "settings.json.bak", garbage);
      clearLog();
      {
        SettingsStore store(d.str());
        if (backup == Backup::good) {
          EXPECT_EQ(store.get("x", 0), 1);
        } else {
          EXPECT_FALSE(store.has("x"));
        }
      }
      const std::vector<std::string> log = settingsLog();
      // One line covers the whole recovery, also when the backup is corrupt as well.
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("set aside as settings.json.corrupt-"), std::string::npos) << log[0];
      EXPECT_NE(log[0].find(backup == Backup::good ? "restored from" : "starting from defaults"), std::string::npos)
          << log[0];
      const std::vector<fs::path> aside = corruptFiles(d);
      ASSERT_EQ(aside.size(), 1u);
      // The bad file is kept byte for byte, so its contents can still be looked into or rescued by
      // hand.
      EXPECT_EQ(readBytes(aside[0]), c.contents);

      // What was recovered is what the next start sees, without another complaint.
      clearLog();
      SettingsStore again(d.str());
      EXPECT_EQ(again.get("x", 0), backup == Backup::good ? 1 : 0);
      EXPECT_TRUE(settingsLog().empty());
    }
  }
}

TEST_F(SettingsStoreTest, HugeFileIsRefusedBeforeItIsRead) {
  // Sparse: 50 MB on paper, nothing on disk, and never read.
  writeBytes(dir_ / "settings.json", "{");
  // 50u << 20 is 52428800, the size the log line must name, against a limit of 1048576, which is 1
  // << 20.
  fs::resize_file(dir_ / "settings.json", 50u << 20);
  writeBytes(dir_ / "settings.json.bak", fileWithX(1));
  {
    SettingsStore store(dir());
    EXPECT_EQ(store.get("x", 0), 1);
  }
  const std::vector<std::string> log = settingsLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("is too large (52428800 bytes, at most 1048576)"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("restored from settings.json.bak"), std::string::npos) << log[0];
  ASSERT_EQ(corruptFiles(dir_).size(), 1u);
  EXPECT_EQ(fs::file_size(corruptFiles(dir_)[0]), 50u << 20);
}

TEST_F(SettingsStoreTest, ValueBeyondTheBoundIsNotStoredAndTheFileStaysReadable) {
  // Exactly at the bound and so accepted; the value and the key below, each one byte longer, are
  // refused with one log line apiece.
  const std::string largest(kMaxSettingsValueBytes, 'a');
  {
    SettingsStore store(dir());
    store.set("kept", largest);
    store.set("x", 1);
    store.set("x", std::string(kMaxSettingsValueBytes + 1, 'b'));
    store.set(std::string(kMaxSettingsKeyBytes + 1, 'k'), 2);
    EXPECT_EQ(store.get("x", 0), 1);  // the old value stays
    EXPECT_EQ(settingsLog().size(), 2u);
  }
  clearLog();
  SettingsStore again(dir());
  EXPECT_EQ(again.get("kept", ""), largest);
  EXPECT_EQ(again.get("x", 0), 1);
  EXPECT_TRUE(settingsLog().empty());
}

TEST_F(SettingsStoreTest, TemporaryFilesOfASaveCutShortAreRemovedAtOpen) {
  writeBytes(dir_ / "settings.json", fileWithX(3));
  // Leftovers of an interrupted save must neither replace the whole file beside them nor cause a
  // log line.
  writeBytes(dir_ / "settings.json.tmp", "{\"half");
  writeBytes(dir_ / "settings.json.bak.tmp", "");
  SettingsStore store(dir());
  EXPECT_EQ(store.get("x", 0), 3);
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / "settings.json.bak.tmp"));
  EXPECT_TRUE(settingsLog().empty());
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAside) {
  // A directory under the file's name cannot be read as a file, even by root. Having something
  // inside, it cannot be removed like an empty one either, and its contents must survive the move.
  fs::create_directories(dir_ / "settings.json" / "inside");
  writeBytes(dir_ / "settings.json.bak", fileWithX(1));
  {
    SettingsStore store(dir());
    EXPECT_EQ(store.get("x", 0), 1);
  }
  ASSERT_EQ(settingsLog().size(), 1u);
  const std::vector<fs::path> aside = corruptFiles(dir_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
}

TEST_F(SettingsStoreTest, EachSetAsideFileGetsItsOwnName) {
  // The store ends with each pass and the passes follow at once, so names built from a coarse
  // clock alone would collide and lose a file.
  for (int i = 0; i < 3; ++i) {
    writeBytes(dir_ / "settings.json", "bad " + std::to_string(i));
    SettingsStore store(dir());
  }
  const std::vector<fs::path> aside = corruptFiles(dir_);
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const fs::path& p : aside) contents.push_back(readBytes(p));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"bad 0", "bad 1", "bad 2"}));
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsStateInMemoryUntilSavingWorks) {
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "writer thread" : "synchronous");
    clearLog();
    // A plain file where the folder should be: no permission trick, so it holds as root too.
    const fs::path blocker = dir_ / (threaded ? "blocker-t" : "blocker-s");
    writeBytes(blocker, "a file");
    // No folder can be created below a plain file, so each save fails until the blocker is
    // removed.
    const std::string target = (blocker / "sub").string();
    {
      SettingsStore store(target, threaded);
      // Five frames and two explicit flushes fail here, yet only one line may be logged, or a full
      // disk would flood the log frame after frame.
      for (int i = 0; i < 5; ++i) {
        store.set("x", i);
        store.frameFlush();
      }
      store.flushNow();
      store.flushNow();
      EXPECT_EQ(store.get("x", -1), 4);
      const std::vector<std::string> log = settingsLog();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("could not save"), std::string::npos) << log[0];

      fs::remove(blocker);
      store.flushNow();  // retried without any new change
      // The second line comes with the save that works again, and the reopened store then finds
      // the last value, 4.
      EXPECT_EQ(settingsLog().size(), 2u);
    }
    SettingsStore reopened(target);
    EXPECT_EQ(reopened.get("x", -1), 4);
  }
}

TEST_F(SettingsStoreTest, DefaultDirectoryPrefersTheEnvironment) {
  const char* old = std::getenv("TAMRIX_DATA_DIR");
  // Copied before setenv, which may invalidate the pointer; after that old serves only to tell
  // whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("TAMRIX_DATA_DIR", "/data/here", 1);
  EXPECT_EQ(SettingsStore::defaultDirectory("/pref"), "/data/here");
  ::setenv("TAMRIX_DATA_DIR", "", 1);
  // Set but empty counts as not set, so the fallback folder is used.
  EXPECT_EQ(SettingsStore::defaultDirectory("/pref"), "/pref");
  ::unsetenv("TAMRIX_DATA_DIR");
  EXPECT_EQ(SettingsStore::defaultDirectory("/pref"), "/pref");
  if (old) ::setenv("TAMRIX_DATA_DIR", saved.c_str(), 1);
}

// Without HOME and XDG_DATA_HOME the data goes to the account's home, never to the folder the
// program was started in, and the log says where.
TEST(SettingsFolder, WithoutHomeTheAccountsHomeFolderIsUsedAndNamed) {
  struct Saved {
    const char* name;
    std::string value;
    // Tells a variable that was set but empty from one that was absent, since value is empty for
    // both.
    bool set;
  };
  std::vector<Saved> saved;
  for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? v : "", v != nullptr});
  }
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_TRUE(account && account->pw_dir);
  // getpwuid returns storage that a later call may overwrite, so the folder is copied into a
  // string at once.
  const std::string expected = std::string(account->pw_dir) + "/.local/share/tamrix";
  SdlBackendOptions options;
  options.headless = true;
  options.audio = false;
  std::string why;
  const auto sdl = SdlBackend::create(options, &why);
  // This and the assertion above stop the test before the environment is touched, so an early
  // return leaves nothing to put back.
  ASSERT_TRUE(sdl) << why;
  for (const bool setButEmpty : {false, true}) {
    SCOPED_TRACE(setButEmpty ? "set but empty" : "unset");
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) setButEmpty ? ::setenv(name, "", 1) : ::unsetenv(name);
    // The SDL backend's folder is the one SDL gives when HOME is set.
    for (const auto& [backend, folder] :
         {std::pair<const Backend*, std::string>{nullptr, expected}, {sdl.get(), expected + "/tamrix"}}) {
      clearLog();
      EXPECT_EQ(backend ? backend->prefPath() : NullBackend().prefPath(), folder);
      // The list must match exactly, so each call logs this one line and names the folder it
      // returned.
      EXPECT_EQ(logLines(), std::vector<std::string>{
                                "settings: HOME and XDG_DATA_HOME are not set; the data is kept under " + folder});
    }
  }
  // Put back before the last check, which looks at the folder chosen under the real environment.
  for (const Saved& v : saved) v.set ? ::setenv(v.name, v.value.c_str(), 1) : ::unsetenv(v.name);
  clearLog();
  // Runs only where HOME has a value and XDG_DATA_HOME is absent, since the expected path is built
  // from HOME alone; elsewhere the check is skipped.
  if (const char* home = std::getenv("HOME"); home && *home && !std::getenv("XDG_DATA_HOME")) {
    EXPECT_EQ(NullBackend().prefPath(), std::string(home) + "/.local/share/tamrix");
    EXPECT_TRUE(logLines().empty());
  }
}

}  // namespace
}  // namespace tamrix
