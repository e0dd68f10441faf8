#include "app/desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace town {
namespace {

TEST(DesktopOptions, ReadsWindowSizes) {
  struct Case {
    const char* text;
    bool ok;
    PixelSize size;
  };
  const Case cases[] = {
      {"800x450", true, {800, 450}},   {"1920X1080", true, {1920, 1080}}, {"64x16384", true, {64, 16384}},
      {"63x450", false, {}},           {"800x16385", false, {}},          {"800", false, {}},
      {"800x", false, {}},             {"x450", false, {}},               {"800x450x2", false, {}},
      {"-800x450", false, {}},         {" 800x450", false, {}},           {"800x450 ", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    PixelSize size{1, 1};
    std::string error;
    EXPECT_EQ(ParseWindowSize(c.text, size, error), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(size.width, c.size.width) << c.text;
      EXPECT_EQ(size.height, c.size.height) << c.text;
    } else {
      EXPECT_EQ(size.width, 1) << "a refused size leaves the old one: " << c.text;
      EXPECT_NE(error.find("is not WIDTHxHEIGHT"), std::string::npos) << error;
    }
  }
}

TEST(DesktopOptions, FlagsFillTheOptions) {
  DesktopOptions options;
  FlagParser parser("townlink");
  AddDesktopFlags(parser, options);
  const char* argv[] = {"townlink", "--size", "1024x768", "--seed", "99", "--screenshot", "a.png", "--level", "3"};
  ASSERT_EQ(parser.Parse(9, argv), FlagParser::Result::Run) << parser.Error();
  std::string error;
  ASSERT_TRUE(ResolveDesktopOptions(options, error)) << error;
  EXPECT_EQ(options.size.width, 1024);
  EXPECT_EQ(options.size.height, 768);
  EXPECT_EQ(options.seed, 99u);
  EXPECT_EQ(options.level, 3);
  EXPECT_EQ(FramesToRun(options), 1);  // a screenshot alone is one frame

  DesktopOptions defaults;
  ASSERT_TRUE(ResolveDesktopOptions(defaults, error));
  EXPECT_EQ(defaults.size.width, 1280);
  EXPECT_EQ(defaults.size.height, 720);
  EXPECT_EQ(FramesToRun(defaults), 0);  // until the window closes
  EXPECT_EQ(defaults.level, 0);         // the saved level

  DesktopOptions wrong;
  wrong.sizeText = "big";
  EXPECT_FALSE(ResolveDesktopOptions(wrong, error));
  EXPECT_EQ(error.rfind("--size: 'big'", 0), 0u) << error;
}

TEST(DesktopOptions, ALevelNumberMustBeAWholeNumberFromOne) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"0", "'0' is not a whole number from 1 to 1000000"},
      {"-2", "'-2' is not a whole number from 1"},
      {"two", "'two' is not a whole number"},
      {"3.5", "'3.5' is not a whole number"},
      {"1000001", "'1000001' is not a whole number"},
  };
  for (const Case& c : cases) {
    DesktopOptions options;
    FlagParser parser("townlink");
    AddDesktopFlags(parser, options);
    const char* argv[] = {"townlink", "--level", c.value};
    const FlagParser::Verdict verdict = parser.Decide(3, argv);
    EXPECT_FALSE(verdict.run) << c.value;
    EXPECT_EQ(verdict.exitCode, FlagParser::kBadUsage) << c.value;
    EXPECT_NE(verdict.text.find(c.message), std::string::npos) << verdict.text;
    EXPECT_NE(verdict.text.find("--level N"), std::string::npos) << "the usage names the flag: " << verdict.text;
  }
  // The largest level number is still one.
  DesktopOptions options;
  FlagParser parser("townlink");
  AddDesktopFlags(parser, options);
  const char* argv[] = {"townlink", "--level", "1000000"};
  EXPECT_EQ(parser.Parse(3, argv), FlagParser::Result::Run) << parser.Error();
  EXPECT_EQ(options.level, kMaxLevelNumber);
}

}  // namespace
}  // namespace town
