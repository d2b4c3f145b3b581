// The screen's emulated safe area, orientation and canvas area, and the pictures folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Rect;
using Engine::Screen;
using Engine::ScreenInsets;

class ScreenShapeTest : public TestSupport::EngineFixture {};

TEST_F(ScreenShapeTest, InsetsParseOnlyFromFourWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    ScreenInsets insets;
  };
  // The format is strict: four unsigned whole numbers with single commas, no spaces, no signs and
  // nothing after the last digit. The eleven-digit value has the right form but doesn't fit a
  // 32-bit int.
  const Case cases[] = {
      {"90,34,0,0", true, {90, 34, 0, 0}},
      {"0,0,0,0", true, {}},
      {"1,2,3,4", true, {1, 2, 3, 4}},
      {"-1,0,0,0", false, {}},
      {"1,2,3", false, {}},
      {"1,2,3,4,5", false, {}},
      {"a,b,c,d", false, {}},
      {"", false, {}},
      {"1, 2,3,4", false, {}},
      {"1,2,3,4x", false, {}},
      {"+1,2,3,4", false, {}},
      {"99999999999,0,0,0", false, {}},
  };
  for (const Case& c : cases) {
    // The sevens match no expected result, so a parse that reports success without writing its
    // output is caught, even for "0,0,0,0".
    ScreenInsets out{7, 7, 7, 7};
    std::string error;
    EXPECT_EQ(Screen::ParseInsets(c.text, out, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.insets) << c.text;
    } else {
      // The message must spell out the expected form, whose order is top, bottom, left, right.
      EXPECT_NE(error.find("T,B,L,R"), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST_F(ScreenShapeTest, InsetsLeaveAPositiveAreaOrAreRefused) {
  EXPECT_TRUE((ScreenInsets{90, 34, 0, 0}.LeaveArea(540, 960)));
  // 480 + 480 uses up all 960 rows. An area of zero is refused just like a negative one, while 300
  // + 239 below still leaves one column of 540.
  EXPECT_FALSE((ScreenInsets{480, 480, 0, 0}.LeaveArea(540, 960)));
  EXPECT_FALSE((ScreenInsets{0, 0, 300, 240}.LeaveArea(540, 960)));
  EXPECT_TRUE((ScreenInsets{0, 0, 300, 239}.LeaveArea(540, 960)));
}

TEST_F(ScreenShapeTest, SafeAreaFollowsTheScreenInsideItsInsets) {
  Screen::SetSafeAreaInsets({90, 34, 10, 20});
  // The rect is measured from the bottom left: x is the left inset, y the bottom one, the width
  // 540 - 10 - 20 = 510 and the height 960 - 90 - 34 = 836.
  EXPECT_EQ(Screen::safeArea(), (Rect{10, 34, 510, 836}));
  Screen::SetSize(960, 540);  // the window was turned
  EXPECT_EQ(Screen::safeArea(), (Rect{10, 34, 930, 416}));
  Screen::SetSize(20, 100);  // too small for the insets: no area, never a negative one
  // 20 - 10 - 20 would be -10, which is held at 0.
  EXPECT_EQ(Screen::safeArea().width, 0);
  // An empty rect brings back the full screen even though the insets were set earlier.
  Screen::SetSafeArea({});  // a platform's own rect replaces the insets
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 20, 100}));
}

TEST_F(ScreenShapeTest, OrientationFollowsTheWindowUnlessASensorSaysOtherwise) {
  EXPECT_EQ(Screen::deviceOrientation(), Engine::DeviceOrientation::Portrait);
  Screen::SetSize(960, 540);
  EXPECT_EQ(Screen::deviceOrientation(), Engine::DeviceOrientation::LandscapeLeft);
  // Once a value is set it wins over the window, which is still landscape here.
  Screen::SetDeviceOrientation(Engine::DeviceOrientation::FaceUp);
  EXPECT_EQ(Screen::deviceOrientation(), Engine::DeviceOrientation::FaceUp);
}

TEST_F(ScreenShapeTest, CanvasAreaIsTheWholeScreenUntilSetAndStaysOnIt) {
  EXPECT_EQ(Screen::canvasArea(), (Rect{0, 0, 540, 960}));
  Screen::SetSize(1920, 1080);
  Screen::SetCanvasArea({656, 0, 608, 1080});
  EXPECT_EQ(Screen::canvasArea(), (Rect{656, 0, 608, 1080}));
  Screen::SetSize(1000, 1080);
  // The area reaches to 656 + 608 = 1264, past the new width, so it is cut to 1000 - 656 = 344.
  // Its left edge stays put.
  EXPECT_EQ(Screen::canvasArea(), (Rect{656, 0, 344, 1080}));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // An empty value means that the variable is removed, not set to an empty string. The name is
  // kept as a bare pointer, so it must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const std::string& value) : _name(name) {
    // The old value is copied at once because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old, _had = true;
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_had)
      setenv(_name, _old.c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  std::string _old;
  // Tells a variable that was absent from one that was set but empty, so that the destructor
  // restores the right state.
  bool _had = false;
};

TEST_F(ScreenShapeTest, PicturesFolderComesFromTheUserDirsOrFallsBack) {
  const std::filesystem::path home = dataDir / "home";
  std::filesystem::create_directories(home / ".config");
  // HOME points into the test's data folder, so the folders that get looked up or created stay out
  // of the real home.
  ScopedEnv h("HOME", home.string());
  ScopedEnv c("XDG_CONFIG_HOME", "");
  ScopedEnv p("XDG_PICTURES_DIR", "");
  struct Case {
    const char* userDirs;  // null: no file
    std::filesystem::path expected;
  };
  // Only a quoted value that is absolute or starts with $HOME/ counts. $HOMEX is a different
  // variable, and the music entry must not be mistaken for the pictures one.
  const Case cases[] = {
      {nullptr, home / "Pictures"},
      {"# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
      {"XDG_PICTURES_DIR=\""
       "/tmp/../"
       "\"\n",
       "/tmp/../"},
      {"XDG_PICTURES_DIR=\"$HOME/$(touch x)\"\n", home / "Pictures"},  // nothing else expands
      {"XDG_PICTURES_DIR=\"relative/dir\"\n", home / "Pictures"},
      {"XDG_PICTURES_DIR=$HOME/NoQuotes\n", home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOMEX/y\"\n", home / "Pictures"},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", home / "Pictures"},
  };
  for (const Case& k : cases) {
    std::filesystem::remove(home / ".config" / "user-dirs.dirs");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // PicturesDir reads it.
    if (k.userDirs) std::ofstream(home / ".config" / "user-dirs.dirs") << k.userDirs;
    EXPECT_EQ(Engine::Paths::PicturesDir(), k.expected) << (k.userDirs ? k.userDirs : "(none)");
  }
  EXPECT_TRUE(std::filesystem::is_directory(home / "Bilder")) << "the folder is created";
  // The variable beats the file left by the last case. This guard is destroyed before p, so the
  // variable is first unset again and then given its original value.
  ScopedEnv set("XDG_PICTURES_DIR", (dataDir / "shots").string());
  EXPECT_EQ(Engine::Paths::PicturesDir(), dataDir / "shots");
}

}  // namespace
