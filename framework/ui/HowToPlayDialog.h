#pragma once
/// \file
/// "How to play": short pages the player turns by dragging, flicking or the
/// arrow buttons, opened from the settings dialog; the back key closes it
/// like any dialog. It lives in the settings dialog's scene.
#include "framework/components/Gauges.h"
#include "framework/components/ScrollViews.h"
#include "framework/components/TextEffects.h"
#include "framework/ui/AnimationDialog.h"

namespace Project::Common::UI {

class HowToPlayDialog : public MyLib::UI::AnimationDialog {
 public:
  static constexpr const char* CloseLabel = "CLOSE";
  static constexpr const char* LastPageCloseLabel = "GOT IT";

  void Init(Engine::EventSystem* eventSystem) override;
  void Open() override;
  // The page counter follows the finger while the pages are dragged.
  void Update() override;

  static void Reflect(Engine::Fields<HowToPlayDialog>& f);

 private:
  void ShowPage(int page);
  TextWithCaptionSpeed* _title = nullptr;  // typed out at each opening
  std::string _titleText;
  PageScrollRect* _pages = nullptr;
  Engine::Text* _pageNumberText = nullptr;
  GaugeImage* _pageGauge = nullptr;
  ButtonWithText* _closeButton = nullptr;
};

}  // namespace Project::Common::UI
