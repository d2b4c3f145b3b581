// The capture read back as a texture and a sprite, a texture written as PNG,
// and each share request as the player activity receives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/platform/Services.h"
#include "framework/components/ScreenShot.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Texture;

// Puts capture and texture files on disk, reads them back through the share components and records
// the requests meant for the Android activity. The fixture installs a recording bridge before it
// creates the components, so a request ends up in a list that can be compared. The bridge gives no
// answer, so a test hands the result string to the share manager itself, which passes it on to the
// waiting callback. Pictures are compared by pixels, which PNG keeps without loss.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes can be read back straight after; binary mode keeps PNG data unaltered.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 3 x 2 picture with a different colour in every pixel.
std::unique_ptr<Texture> Picture() {
  auto t = std::make_unique<Texture>(3, 2);
  // The cast keeps the low eight bits: index 25 gives 250, and an index of 26 would wrap to 4.
  for (size_t i = 0; i < t->pixels().size(); ++i) t->pixels()[i] = static_cast<uint8_t>(i * 10);
  return t;
}

// The activity's share methods as they are called; it answers nothing by itself.
class RecordingBridge : public Engine::DesktopAndroidBridge {
 public:
  struct Post {
    bool twitter;
    std::string message, text, imagePath;
    // Compares every field, so a whole list of posts can be checked at once and an extra post
    // fails as well as a wrong one.
    bool operator==(const Post&) const = default;
  };
  std::vector<Post> posts;
  // Only records and does not call the base class, so a callback stays unanswered until the test
  // sends a result.
  void PostTwitterOrFacebook(bool twitter, const std::string& message, const std::string& text,
                             const std::string& imagePath) override {
    posts.push_back({twitter, message, text, imagePath});
  }
};

class ShareTest : public TestSupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto recording = std::make_unique<RecordingBridge>();
    // Taken before the move below, which leaves the local pointer empty; the services own the
    // bridge from then on and this pointer only looks at it.
    bridge = recording.get();
    Engine::Services::Provide(std::move(recording));
    auto* go = Engine::GameObject::Create("Share");
    shots = go->AddComponent<ScreenShotManager>();
    share = go->AddComponent<ShareManager>();
  }
  RecordingBridge* bridge = nullptr;
  ScreenShotManager* shots = nullptr;
  ShareManager* share = nullptr;
};

TEST_F(ShareTest, TheCaptureIsReadBackOnlyWhenItIsARealPicture) {
  // This is a valid PNG that decodes without error, so a successful decode alone does not make a
  // capture usable.
  const std::string placeholder = Texture::Placeholder().EncodePng();
  struct Case {
    const char* what;
    // No value and an empty string are different cases: the first leaves no file, the second a
    // file of zero bytes that still counts as existing.
    std::optional<std::string> file;  // none: no capture at all
    bool usable;
  };
  for (const Case& c :
       {Case{"no capture", std::nullopt, false}, Case{"an empty file", std::string(), false},
        Case{"not an image", std::string("not a png"), false},
        Case{"the placeholder", placeholder, false},
        Case{"a picture", Picture()->EncodePng(), true}}) {
    SCOPED_TRACE(c.what);
    // The file of the previous case would otherwise still be there when the case without a capture
    // runs.
    std::filesystem::remove(shots->ImagePath());
    if (c.file) WriteFile(shots->ImagePath(), *c.file);
    // This asks only whether the file is there; a file that is not an image exists and still gives
    // no texture.
    EXPECT_EQ(shots->ExistsScreenShot(), c.file.has_value());
    Texture* texture = shots->GetTexture();
    EXPECT_EQ(texture != nullptr, c.usable) << "no default texture is set";
    if (texture) {
      EXPECT_EQ(texture->pixels(), Picture()->pixels());
    }
    // A new read: the texture before it is gone, the sprite has the new one.
    const Engine::Sprite sprite = shots->GetSprite();
    if (!c.usable) {
      EXPECT_EQ(sprite.texture, nullptr);
      EXPECT_EQ(sprite.rect, (Engine::Rect{}));
      continue;
    }
    ASSERT_TRUE(sprite.texture);
    EXPECT_EQ(sprite.texture->pixels(), Picture()->pixels());
    EXPECT_EQ(sprite.rect, (Engine::Rect{0, 0, 3, 2})) << "the whole texture";
    EXPECT_EQ(sprite.pivot, glm::vec2(0));
  }
}

// The scene loader's way of setting an editor field, for a plain text field.
class NoContext : public Engine::LoadContext {
 public:
  // Setting a text field needs no object, deferred step or asset, so these three can do nothing.
  Engine::Object* Lookup(const std::string&, const std::string&) override { return nullptr; }
  void Defer(std::function<bool(std::string&)>) override {}
  Engine::Asset* LoadAsset(const std::string&, std::string&) override { return nullptr; }
};

TEST_F(ShareTest, AnUnusableCaptureGivesTheDefaultTexture) {
  NoContext ctx;
  std::string error;
  const auto* setter = Engine::FieldTableOf<ScreenShotManager>().Find("defaultScreenShotTexture");
  ASSERT_TRUE(setter);
  // The field is set from JSON as a scene would set it. Stopping here on failure keeps a missing
  // default from looking like a fault in the fallback.
  ASSERT_TRUE((*setter)(*shots, nlohmann::json("UI/Skin.png"), ctx, error)) << error;
  for (const char* file : {"", "not a png"}) {
    SCOPED_TRACE(file);
    WriteFile(shots->ImagePath(), file);
    Texture* texture = shots->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_GT(texture->width(), 8) << "the skin's own picture";
    // The sprite falls back in the same way and shares the default texture, where a usable capture
    // is read anew by each call.
    EXPECT_EQ(shots->GetSprite().texture, texture);
  }
}

TEST_F(ShareTest, SaveTextureWritesThePngOrSaysWhyNot) {
  const std::filesystem::path good = dataDir / "out.png";
  WriteFile(good, "an older, longer file that the picture replaces entirely");
  ShareManager::SaveTexture(*Picture(), good.string());
  std::string error;
  auto back = Texture::Decode(ReadFile(good), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->pixels(), Picture()->pixels());

  struct Case {
    const char* what;
    std::string path;
  };
  // The folder has to exist for its case, while the parent named none must not, so that both paths
  // fail for their own reason.
  std::filesystem::create_directories(dataDir / "adir");
  // On Linux this device opens normally and refuses the data. A small picture can wait in the
  // stream's buffer until the close, so an error check made before that would miss it.
  for (const Case& c : {Case{"a missing folder", (dataDir / "none" / "x.png").string()},
                        Case{"a folder", (dataDir / "adir").string()},
                        Case{"a full disk, known only when the file is closed", "/dev/full"}}) {
    SCOPED_TRACE(c.what);
    try {
      ShareManager::SaveTexture(*Picture(), c.path);
      // Reached only if nothing was thrown; it notes the failure and lets the remaining cases run.
      ADD_FAILURE() << "no error reached the caller";
    } catch (const std::runtime_error& e) {
      // The message has to contain the path, so that a caller can tell which file failed.
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
  // Nothing to encode: the file is left as it was.
  WriteFile(good, "kept");
  // Encoding has to fail before the file is opened, since opening for writing would already have
  // emptied it and lost the old content.
  EXPECT_THROW(ShareManager::SaveTexture(Texture(0, 0), good.string()), std::runtime_error);
  EXPECT_THROW(ShareManager::SaveTexture(Engine::RenderTexture(4, 4), good.string()),
               std::runtime_error);
  EXPECT_EQ(ReadFile(good), "kept");
}

TEST_F(ShareTest, EachShareRequestReachesTheActivityWithItsPictureAndCallback) {
  using Post = RecordingBridge::Post;
  const std::string shot = shots->ImagePath(), sns = share->TexturePath();
  EXPECT_EQ(sns, dataDir.string() + "/SNSTexture.png");
  const auto picture = Picture();
  struct Case {
    const char* what;
    std::function<void(ShareManager::ResultAction)> request;
    Post expected;
    bool writesTexture;
  };
  // An expected post reads: Twitter flag, message, text, image path. The Facebook requests are
  // given a message too but send an empty one. Only requests that take a texture write the shared
  // file; the others pass on a path that is already known.
  const std::vector<Case> cases = {
      {"the capture to X",
       [&](auto cb) { shots->ShareTwitter("hi", cb); },
       {true, "hi", "", shot},
       false},
      {"the capture to Facebook",
       [&](auto cb) { shots->ShareFacebook("hi", cb); },
       {false, "", "", shot},
       false},
      {"a texture to X",
       [&](auto cb) { share->ShareTwitter("hi", *picture, cb); },
       {true, "hi", "", sns},
       true},
      {"a texture to Facebook",
       [&](auto cb) { share->ShareFacebook("hi", *picture, cb); },
       {false, "", "", sns},
       true},
      {"a path to X",
       [&](auto cb) { share->ShareTwitter("", "/p.png", cb); },
       {true, "", "", "/p.png"},
       false},
      {"a path to Facebook",
       [&](auto cb) { share->ShareFacebook("hi", "/p.png", cb); },
       {false, "", "", "/p.png"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the file's existence below tells about this request alone.
    std::filesystem::remove(sns);
    bridge->posts.clear();
    std::vector<bool> answers;
    c.request([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(bridge->posts, std::vector<Post>{c.expected});
    EXPECT_EQ(std::filesystem::exists(sns), c.writesTexture);
    // The string 0 means success and becomes true; cancelled becomes false. Both reach the same
    // callback, so it is kept after the first answer. Requests made through the screenshot manager
    // are answered through the share manager as well.
    share->OnShareManagerResult("0");
    share->OnShareManagerResult("cancelled");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  }
}

TEST_F(ShareTest, ATextureThatCannotBeWrittenIsNotPosted) {
  // TexturePath is fixed; a folder in its place makes the write fail.
  std::filesystem::create_directories(share->TexturePath());
  EXPECT_THROW(share->ShareTwitter("hi", *Picture(), [](bool) {}), std::runtime_error);
  EXPECT_THROW(share->ShareFacebook("hi", *Picture(), [](bool) {}), std::runtime_error);
  // The texture is written before the activity is called, so a failed write leaves by its
  // exception and no post refers to a picture that is not there.
  EXPECT_TRUE(bridge->posts.empty());
}

}  // namespace
