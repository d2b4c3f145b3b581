// The game's screens in the offscreen window, played by driving the pointer, the back key and the
// bot: every label reads against the pixels round it (a WCAG contrast of at least 4.5:1), the
// settings slider keeps its round handle on the track at both ends, the vibration tick shows only
// when on, the Level gauge grows from its left end and the boss's label frame holds its text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay/Bot.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/enemy/BossUnit.h"
#include "game/player/LevelUpGauge.h"
#include "game/player/PlayerManager.h"
#include "tests/render/WindowedGameFixture.h"

namespace {

using Engine::Graphics;
using Engine::PixelImage;

double Channel(uint8_t c) {
  const double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// WCAG relative luminance and contrast ratio.
double Luminance(glm::dvec3 rgb255) {
  const auto ch = [](double c) { return Channel(static_cast<uint8_t>(std::lround(c))); };
  return 0.2126 * ch(rgb255.r) + 0.7152 * ch(rgb255.g) + 0.0722 * ch(rgb255.b);
}
double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct LabelContrast {
  std::string name;
  int inkPixels = 0;
  double worst = 0;  // 5th percentile over the pixels just outside the glyphs
};

// The glyphs are the pixels of the label's rectangle showing its colour as drawn (over its
// outline when it is not opaque); the pixels behind them are those from 2.5 to 3.6 pixels outside
// the glyphs, past the glyphs' own anti-aliased edge. Each is compared with the glyph colour.
LabelContrast Measure(const PixelImage& img, const Engine::Text& text) {
  LabelContrast out{text.gameObject()->name};
  const float alpha = text.color.a * Engine::CanvasGroup::Effective(text.transform()).alpha;
  glm::dvec3 ink = glm::dvec3(text.color) * 255.0 * static_cast<double>(alpha);
  if (text.fontMaterial && text.fontMaterial->effects.outlineWidth > 0)
    ink += glm::dvec3(text.fontMaterial->effects.outlineColor) * 255.0 * (1.0 - alpha);
  // The text block where its alignment puts it in its rectangle, and a margin for the outline.
  const Engine::Rect r = text.rectTransform()->ScreenRect();
  const glm::vec2 block = text.Measure() * (static_cast<float>(img.width) / 1080.0f);
  const int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  const float left = r.x + (r.width - block.x) * 0.5f * static_cast<float>(col);
  const float top = r.yMax() - (r.height - block.y) * 0.5f * static_cast<float>(row);
  const int x0 = std::max(0, static_cast<int>(left) - 6);
  const int y0 = std::max(0, static_cast<int>(top - block.y) - 6);
  const int x1 = std::min(img.width - 1, static_cast<int>(left + block.x) + 6);
  const int y1 = std::min(img.height - 1, static_cast<int>(top) + 6);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (w <= 0 || h <= 0) return out;
  std::vector<uint8_t> isInk(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::u8vec4 p = img.At(x0 + x, y0 + y);
      const glm::dvec3 d = glm::abs(glm::dvec3(p.r, p.g, p.b) - ink);
      isInk[static_cast<size_t>(y * w + x)] = std::max({d.r, d.g, d.b}) <= 14;
    }
  const double inkL = Luminance(ink);
  std::vector<double> ratios;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (isInk[static_cast<size_t>(y * w + x)]) {
        ++out.inkPixels;
        continue;
      }
      int nearest = 100;  // squared distance to the nearest glyph pixel, up to 4 pixels
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && isInk[static_cast<size_t>(ny * w + nx)])
            nearest = std::min(nearest, dx * dx + dy * dy);
        }
      // Past the glyphs' own soft edge (a glyph drawn larger than it was rasterised blurs).
      const bool near = nearest > 6 && nearest <= 13;
      if (!near) continue;
      const glm::u8vec4 p = img.At(x0 + x, y0 + y);
      ratios.push_back(Contrast(inkL, Luminance({p.r, p.g, p.b})));
    }
  if (ratios.empty()) return out;
  std::sort(ratios.begin(), ratios.end());
  out.worst = ratios[ratios.size() / 20];
  return out;
}

class SkinScreensTest : public GameSceneTesting::WindowedGameFixture {
 protected:
  PixelImage Shot() {
    Graphics::CaptureNextFrame();
    Frames(1);
    return Graphics::CapturedFrame();
  }

  // Every label of the screen in front now (the objects under `front`): drawn, with text, and
  // not faded. What lies under a dimming overlay is not meant to be read.
  static std::vector<Engine::Text*> ShownLabels(const std::string& front) {
    std::vector<Engine::Text*> out;
    const Engine::GameObject* root = Engine::GameObject::Find(front);
    EXPECT_TRUE(root) << front;
    for (Engine::Text* t : Engine::FindObjectsOfType<Engine::Text>()) {
      bool under = false;
      for (auto* p = t->transform(); p && root && !under; p = p->parent())
        under = p == root->transform();
      const float alpha = t->color.a * Engine::CanvasGroup::Effective(t->transform()).alpha;
      if (under && t->isActiveAndEnabled() && !t->text.empty() && alpha > 0.5f) out.push_back(t);
    }
    return out;
  }

  // Checks every shown label of the screen in front and returns how many there were.
  size_t ExpectLabelsRead(const std::string& screen, const std::string& front) {
    SCOPED_TRACE(screen);
    const PixelImage img = Shot();
    const std::vector<Engine::Text*> labels = ShownLabels(front);
    for (Engine::Text* t : labels) {
      const LabelContrast c = Measure(img, *t);
      EXPECT_GT(c.inkPixels, 20) << c.name << " '" << t->text << "' was not found on the screen";
      EXPECT_GE(c.worst, 4.5) << c.name << " '" << t->text << "' reads at " << c.worst << ":1";
    }
    return labels.size();
  }

  Engine::Rect ScreenRectOf(const std::string& name) {
    auto* go = Engine::GameObject::Find(name);
    EXPECT_TRUE(go) << name;
    return go ? dynamic_cast<Engine::RectTransform*>(go->transform())->ScreenRect()
              : Engine::Rect{};
  }

  void Drag(glm::vec2 from, glm::vec2 to) {
    Engine::Input::InjectPointerDown(from);
    Frames(2);
    for (int i = 1; i <= 4; ++i) {
      Engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / 4));
      Frames(1);
    }
    Engine::Input::InjectPointerUp(to);
    Frames(2);
  }
};

TEST_F(SkinScreensTest, EveryLabelReadsOnTheWaitingRunningAndResultScreens) {
  StoreStage(1);
  Boot();
  Frames(40);  // the fade-in
  EXPECT_GE(ExpectLabelsRead("waiting", "Canvas"), 4u);
  Autoplay::Bot bot(Autoplay::Mode::Steer, 1);
  for (int i = 0; i < 150; ++i) bot.Tick(), Frames(1);
  ASSERT_EQ(Game()->State, Project::Game::GameState::Play);
  EXPECT_GE(ExpectLabelsRead("running", "Canvas"), 2u);
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        bot.Tick();
        return Engine::GameObject::Find("OkButton") != nullptr;
      },
      6000));
  Frames(90);  // the title's pop and the count-up
  EXPECT_GE(ExpectLabelsRead("result", "ResultSuccess"), 4u);
}

TEST_F(SkinScreensTest, TheSettingsReadAndTheirSliderAndToggleKeepTheSkin) {
  Boot();
  Frames(40);
  Tap("SetupButton");
  Frames(60);  // the dialog's opening
  EXPECT_GE(ExpectLabelsRead("settings", "SetupDialog"), 5u);

  // The round handle stays on the track at both ends.
  const Engine::Rect track = ScreenRectOf("VolumeSlider");
  auto* slider = Engine::GameObject::Find("VolumeSlider")->GetComponent<Engine::Slider>();
  const float y = track.y + track.height / 2;
  for (const auto& [from, to, value] :
       {std::tuple{track.xMax() - 2, 0.0f, 0.0f}, std::tuple{track.x + 2, 540.0f, 1.0f}}) {
    SCOPED_TRACE(value);
    Drag({from, y}, {to, y});
    ASSERT_FLOAT_EQ(slider->value(), value);
    const Engine::Rect handle = ScreenRectOf("Handle");
    EXPECT_GE(handle.x, track.x - 0.5f);
    EXPECT_LE(handle.xMax(), track.xMax() + 0.5f);
    EXPECT_NEAR(handle.width, handle.height, 0.5f);  // round, not a bar
    // At 0 the readout beside the slider says so in its muted look.
    auto* readout = Engine::GameObject::Find("VolumeValue")->GetComponent<Engine::Text>();
    EXPECT_EQ(readout->text, value == 0 ? "0" : "100");
    EXPECT_EQ(readout->fontMaterial != nullptr, value == 0);
  }
  EXPECT_GE(ExpectLabelsRead("settings at full volume", "SetupDialog"), 5u);

  // The tick shows only while the switch is on.
  const Engine::Rect box = ScreenRectOf("VibrationToggle");
  auto* toggle = Engine::GameObject::Find("VibrationToggle")->GetComponent<Engine::Toggle>();
  const auto tickPixels = [&](const PixelImage& img) {
    int n = 0;
    for (int py = static_cast<int>(box.y); py < static_cast<int>(box.yMax()); ++py)
      for (int px = static_cast<int>(box.x); px < static_cast<int>(box.xMax()); ++px) {
        const glm::u8vec4 p = img.At(px, py);
        n += p.b > 180 && p.r < 100;  // the tick's blue
      }
    return n;
  };
  for (int flip = 0; flip < 2; ++flip) {
    Tap("VibrationToggle");
    Frames(2);
    const int n = tickPixels(Shot());
    SCOPED_TRACE(toggle->isOn());
    if (toggle->isOn())
      EXPECT_GT(n, 150);
    else
      EXPECT_EQ(n, 0);
  }
}

TEST_F(SkinScreensTest, TheExitDialogOpenedByTheBackKeyReads) {
  Boot();
  Frames(40);
  Engine::Input::InjectKeyPress(Engine::KeyCode::Escape);
  Frames(60);  // the dialog's opening
  EXPECT_GE(ExpectLabelsRead("exit", "ApplicationExitConfirmDialog"), 3u);
}

TEST_F(SkinScreensTest, TheLevelGaugeGrowsFromItsLeftEnd) {
  StoreStage(1);
  Boot();
  Autoplay::Bot bot(Autoplay::Mode::Idle, 1);  // straight on, through the first gates
  // The fill's ends in the gauge's space: zombies, grass and trees share its green on screen.
  struct Ends {
    float left, right;
  };
  std::vector<Ends> bars;
  int shownLevel = 0, steady = 0;
  ASSERT_TRUE(runtime->RunUntil(
      [&] {
        bot.Tick();
        auto* player = Game() ? Game()->Player() : nullptr;
        if (!player || Game()->State != Project::Game::GameState::Play) return false;
        if (player->Level != shownLevel) shownLevel = player->Level, steady = 0;
        // Once the gauge's 0.3 s animation has settled on a new Level.
        if (shownLevel > 0 && ++steady == 30) {
          auto* gauge = Engine::FindObjectOfType<Project::Game::UI::LevelUpGauge>();
          Engine::Transform* bar = gauge ? gauge->transform()->Find("Bar") : nullptr;
          if (!bar) return false;
          const float half =
              bar->gameObject()->GetComponent<Engine::SpriteRenderer>()->DrawnSize().x / 2 *
              bar->localScale().x;
          const Ends e{bar->localPosition().x - half, bar->localPosition().x + half};
          if (bars.empty() || std::abs((e.right - e.left) - (bars[0].right - bars[0].left)) > 0.01f)
            bars.push_back(e);
        }
        return bars.size() == 2;
      },
      3000));
  EXPECT_NEAR(bars[0].left, bars[1].left, 1e-3) << "the bar's left end moved as it grew";
  EXPECT_NE(bars[0].right, bars[1].right);
}

TEST_F(SkinScreensTest, TheBossLabelFrameHoldsItsText) {
  StoreStage(1);
  Boot();
  auto bosses = Engine::FindObjectsOfType<Project::Game::Enemy::BossUnit>();
  ASSERT_FALSE(bosses.empty());
  Engine::Transform* label = bosses[0]->transform()->Find("LevelText");
  ASSERT_TRUE(label);
  auto* text = label->gameObject()->GetComponent<Engine::TextMesh>();
  auto* frame = label->Find("Frame")->gameObject()->GetComponent<Engine::SpriteRenderer>();
  const glm::vec3 textSize = text->bounds().size;
  const glm::vec2 frameSize = frame->DrawnSize() * glm::vec2(frame->transform()->localScale());
  EXPECT_GT(frameSize.x, textSize.x);
  EXPECT_GT(frameSize.y, textSize.y) << "the label sticks out of its frame";
  EXPECT_LT(frameSize.y, textSize.y + 0.5f);
}

}  // namespace
