#include "engine/io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets environment variables for one scope (nullopt: unset) and puts the old values back.
class ScopedEnvironment {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    Apply(name, value);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->name, it->value);
  }

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  static void Apply(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::vector<Saved> saved_;
};

TEST(DataFolder, FollowsTheOverrideThenTheEnvironmentInOrder) {
  using Var = std::optional<std::string>;
  const struct {
    const char* what;
    const char* override;
    Var townlink, xdg, home;
    const char* expected;
  } cases[] = {
      {"the command line wins", "/cli", "/tl", "/xdg", "/home/u", "/cli"},
      {"then TOWNLINK_DATA", "", "/tl", "/xdg", "/home/u", "/tl"},
      {"an empty TOWNLINK_DATA counts as unset", "", "", "/xdg", "/home/u", "/xdg/townlink"},
      {"then XDG_DATA_HOME", "", std::nullopt, "/xdg", "/home/u", "/xdg/townlink"},
      {"an empty XDG_DATA_HOME counts as unset", "", std::nullopt, "", "/home/u", "/home/u/.local/share/townlink"},
      {"a relative XDG_DATA_HOME is invalid", "", std::nullopt, "rel/data", "/home/u", "/home/u/.local/share/townlink"},
      {"then HOME", "", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/townlink"},
      {"no home: a folder where we run", "", std::nullopt, std::nullopt, std::nullopt, "townlink-data"},
      {"an empty HOME counts as unset", "", std::nullopt, std::nullopt, "", "townlink-data"},
  };
  for (const auto& c : cases) {
    ScopedEnvironment env;
    env.Set("TOWNLINK_DATA", c.townlink);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(DataFolder(c.override), fs::path(c.expected)) << c.what;
  }
}

TEST(EnsureFolder, CreatesMissingParentsAndFailsWhenAFileIsInTheWay) {
  TempFolder temp;
  EXPECT_TRUE(EnsureFolder(temp / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(temp / "a" / "b" / "c"));
  EXPECT_TRUE(EnsureFolder(temp / "a"));  // already there
  WriteRaw(temp / "file", "x");
  EXPECT_FALSE(EnsureFolder(temp / "file"));
  EXPECT_FALSE(EnsureFolder(temp / "file" / "sub"));
}

TEST(ReadFile, ReturnsEveryByteOfTheFile) {
  TempFolder temp;
  const std::string bytes = std::string("head\0mid\r\n", 10) + std::string(200000, 'z');
  WriteRaw(temp / "data.bin", bytes);
  const auto read = ReadFile(temp / "data.bin");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  WriteRaw(temp / "empty", "");
  EXPECT_EQ(ReadFile(temp / "empty").value_or("?"), "");
}

TEST(ReadFile, RefusesAFileOverTheCapButTakesOneExactlyAtIt) {
  TempFolder temp;
  WriteRaw(temp / "save", std::string(100, 's'));
  EXPECT_EQ(ReadFile(temp / "save", 100).value_or(""), std::string(100, 's'));
  std::string error;
  EXPECT_FALSE(ReadFile(temp / "save", 99, &error));
  EXPECT_EQ(error, (temp / "save").string() + ": too large (100 bytes, limit 99)");
}

TEST(ReadFile, NamesTheFileAndTheReasonWhenItCannotRead) {
  TempFolder temp;
  fs::create_directory(temp / "folder");
  WriteRaw(temp / "plain", "x");
  ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
  const struct {
    fs::path file;
    const char* reason;
  } cases[] = {
      {temp / "nothing-here", "missing"},
      {temp / "no-folder" / "file", "missing"},
      {temp / "plain" / "file", "missing"},  // a file where a folder should be
      {temp / "folder", "not a regular file"},
      {temp / "pipe", "not a regular file"},  // and no hang waiting for a writer
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadFile(c.file, kDefaultReadCap, &error)) << c.file;
    EXPECT_EQ(error, c.file.string() + ": " + c.reason);
  }
}

TEST(ReadFile, ReportsAFileItMayNotReadAsAReadError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
  TempFolder temp;
  WriteRaw(temp / "secret", "x");
  fs::permissions(temp / "secret", fs::perms::none);
  std::string error;
  EXPECT_FALSE(ReadFile(temp / "secret", kDefaultReadCap, &error));
  EXPECT_NE(error.find(": read error ("), std::string::npos) << error;
}

TEST(WriteFileAtomic, CreatesOrReplacesTheFileAndLeavesNothingElse) {
  TempFolder temp;
  const fs::path file = temp / "prefs.json";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  EXPECT_EQ(ReadRaw(file), "first");
  ASSERT_TRUE(WriteFileAtomic(file, std::string("sec\0ond", 7)));
  EXPECT_EQ(ReadRaw(file), std::string("sec\0ond", 7));
  ASSERT_TRUE(WriteFileAtomic(file, ""));
  EXPECT_EQ(ReadRaw(file), "");
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(WriteFileAtomic, LeavesATargetThatIsAFolderAsItWasAndCleansUp) {
  TempFolder temp;
  fs::create_directory(temp / "save");
  WriteRaw(temp / "save" / "inside", "kept");
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(temp / "save", "new", &error));
  EXPECT_EQ(error.rfind((temp / "save").string() + ": cannot replace the file (", 0), 0u) << error;
  EXPECT_EQ(ReadRaw(temp / "save" / "inside"), "kept");
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"save"});
}

TEST(WriteFileAtomic, LeavesTheOldFileWhenTheFolderIsReadOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
  TempFolder temp;
  WriteRaw(temp / "save", "old");
  fs::permissions(temp.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(temp / "save", "new", &error));
  fs::permissions(temp.Path(), fs::perms::owner_all);
  EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
  EXPECT_EQ(ReadRaw(temp / "save"), "old");
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"save"});
}

// A write that fails half way (the disk full, here a file-size limit) must not touch
// the old file and must not leave the partial temporary file behind.
TEST(WriteFileAtomic, AWriteFailingHalfWayKeepsTheOldFileAndRemovesTheTemporary) {
  TempFolder temp;
  WriteRaw(temp / "save", "old");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1000;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);  // get EFBIG instead of being killed
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = WriteFileAtomic(temp / "save", std::string(5000, 'n'), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write the temporary file"), std::string::npos) << error;
  EXPECT_EQ(ReadRaw(temp / "save"), "old");
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"save"});
}

TEST(WriteFileAtomic, CreatesNoFolders) {
  TempFolder temp;
  EXPECT_FALSE(WriteFileAtomic(temp / "missing" / "save", "x"));
  EXPECT_FALSE(fs::exists(temp / "missing"));
}

// Readers never see a half-written file, and writers racing on one target each get
// their own temporary file.
TEST(WriteFileAtomic, ConcurrentReadersOnlyEverSeeWholeVersions) {
  TempFolder temp;
  const fs::path file = temp / "shared";
  constexpr size_t kSize = 64 * 1024;
  ASSERT_TRUE(WriteFileAtomic(file, std::string(kSize, 'a')));
  std::atomic<bool> done{false};
  std::atomic<int> failedWrites{0};
  std::vector<std::thread> writers;
  for (char c : {'b', 'c', 'd'})
    writers.emplace_back([&, c] {
      for (int i = 0; i < 40; ++i)
        if (!WriteFileAtomic(file, std::string(kSize, c))) ++failedWrites;
    });
  int torn = 0, reads = 0;
  std::thread reader([&] {
    while (!done) {
      const auto bytes = ReadFile(file);
      ++reads;
      if (!bytes || bytes->size() != kSize || bytes->find_first_not_of((*bytes)[0]) != std::string::npos) ++torn;
    }
  });
  for (auto& w : writers) w.join();
  done = true;
  reader.join();
  EXPECT_EQ(failedWrites, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"shared"});
}

}  // namespace
}  // namespace engine
