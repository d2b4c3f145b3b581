/*
 * Shows the pages of a dialog and keeps counter, gauge and close label in step with them. ShowPage
 * does all three, called on opening, on a page change and, during a scroll, from Update.
 */
#include "framework/ui/HowToPlayDialog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "framework/ui/DialogHost.h"

namespace Project::Common::UI {

void HowToPlayDialog::Reflect(Engine::Fields<HowToPlayDialog>& f) {
  AnimationDialogFields(f);
  f.Field("_title", &HowToPlayDialog::_title);
  f.Field("_pages", &HowToPlayDialog::_pages);
  f.Field("_pageNumberText", &HowToPlayDialog::_pageNumberText);
  f.Field("_pageGauge", &HowToPlayDialog::_pageGauge);
  f.Field("_closeButton", &HowToPlayDialog::_closeButton);
}

void HowToPlayDialog::Init(Engine::EventSystem* eventSystem) {
  AnimationDialog::Init(eventSystem);
  _closeButton->onClick.Add([this] {
    Close(false);
    MyLib::UI::DialogHost::PlayButtonClickSe(true);
  });
  _pages->OnPageChanged().Add([this](int page) { ShowPage(page); });
  _pageGauge->Initialize(0);
  // Keeps the full caption, so each opening starts from it whatever the title shows by then.
  if (_title) _titleText = _title->text;
}

void HowToPlayDialog::Open() {
  AnimationDialog::Open();
  _pages->ImmediateChangePage(0);
  ShowPage(0);
  if (_title) _title->BeginChangingCaption(_titleText);
}

void HowToPlayDialog::ShowPage(int page) {
  // At least 1, so the gauge never divides by zero. Pages count from 0: page 2 of 4 shows "3 / 4"
  // and a gauge of 0.75.
  const int count = std::max(_pages->PageCount(), 1);
  _pageNumberText->text = fmt::format("{} / {}", page + 1, count);
  _pageGauge->UpdateGauge(static_cast<float>(page + 1) / static_cast<float>(count));
  _closeButton->SetText(page + 1 >= count ? LastPageCloseLabel : CloseLabel);
}

void HowToPlayDialog::Update() {
  if (!_pages->IsScroll() || _pages->PageWidth() <= 0 || !_pages->content) return;
  // Content moves left as pages advance: at width 300, x = -460 gives 1.53, which rounds to page
  // 2.
  const float at = -_pages->content->anchoredPosition().x / _pages->PageWidth();
  const int page =
      std::clamp(static_cast<int>(std::lround(at)), 0, std::max(_pages->PageCount() - 1, 0));
  ShowPage(page);
}

}  // namespace Project::Common::UI
