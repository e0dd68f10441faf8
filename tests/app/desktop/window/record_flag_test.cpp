// --record FILE: a file that cannot be written stops the program before the session
// starts, naming the file, rather than losing the session at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/desktop/desktop_app.h"
#include "engine/log.h"
#include "persistence/save_load.h"

namespace town {
namespace {

TEST(RecordFlagWindow, AFileThatCannotBeWrittenIsRefusedAtTheStart) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "townlink-record-flag-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // A plain file stands where the recording's folder should be.
  std::FILE* blocker = std::fopen((folder / "not-a-folder").string().c_str(), "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);

  DesktopOptions options;
  options.size = {320, 180};
  options.game.dataDir = folder / "data";
  options.record = (folder / "not-a-folder" / "session.txt").string();
  SaveLoad::ResetInMemory();
  engine::Log log;
  int exitCode = 0;
  const std::unique_ptr<DesktopApp> app = DesktopApp::Open(options, log, exitCode);
  EXPECT_EQ(app, nullptr);
  EXPECT_EQ(exitCode, kExitFailed);
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
    return line.find("--record") != std::string::npos && line.find(options.record) != std::string::npos;
  })) << "the log names the flag and the file";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace town
