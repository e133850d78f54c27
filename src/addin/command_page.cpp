/*
 * Builds, shows and closes a host property page on behalf of the commands' pages, which supply the
 * handler and the controls through virtual methods. `init` must come first: it stores the
 * application, makes the handler and asks the host for the page. Without a host page, showing,
 * closing and enabling OK have no effect on the host. The handler points back to this object, and
 * that link is cut before the page goes away.
 */
#include "addin/command_page.h"

#include <cmath>

#include "addin/addin.h"
#include "addin/resources/ids.h"

namespace flenvik {
namespace {

// Codes of the host.
constexpr LONG kPageOptions = 3;
constexpr LONG kGroupId = 0;
constexpr LONG kGroupOptions = 12;
constexpr LONG kControlAlignment = 1;
constexpr LONG kControlOptions = 3;
constexpr LONG kStepUnits = 1;
constexpr LONG kNoSketchOpenToggle = 45;

constexpr double kDefaultSteps = 100;
constexpr double kMostSteps = 500;

// A value a tenth or more above a whole number counts as the next.
constexpr double kStepRounding = 0.9;

void showError(const WideString& text) {
  MessageBoxW(nullptr, text.c_str(), OLESTR("Error"), MB_OK);
}

WideString loadString(UINT id) {
  // With no buffer length, Windows gives the address of the text in the resource.
  OLECHAR* text = nullptr;
  const int length =
      LoadStringW(ComModule::current().instance(), id, reinterpret_cast<OLECHAR*>(&text), 0);
  // The text in the resource need not end in a zero, so the returned length marks its end. A
  // missing string has length 0 and gives an empty result.
  return {text, text + length};
}

}  // namespace

CommandPage::~CommandPage() { releaseHandler(); }

// Separate from the constructor because `createPage` calls virtual methods of the derived page,
// which cannot be reached while the base is being constructed.
bool CommandPage::init(CFlenvik& owner) {
  addin = &owner;
  app = addin->hostApp();
  return createPage();
}

bool CommandPage::createPage() {
  handler = createHandler();
  if (!handler) {
    MessageBoxW(nullptr,
                OLESTR("CComObject<CPMPageHandler>::CreateInstance(&handler) not established"),
                OLESTR(""), MB_OK);
    return false;
  }
  // Both are set before the host receives the handler, so a callback during creation already finds
  // them.
  handler->page = this;
  handler->app = app;

  LONG errors = 0;
  const auto dispatch = queryInterface<IDispatch>(handler.get());
  // Any result other than S_OK counts as failure, even other success codes, and whatever pointer
  // came back is dropped.
  if (app->createPMPage(Bstr(title).get(), kPageOptions, dispatch.get(), &errors, hostPage.put()) !=
      S_OK) {
    hostPage.reset();
  }
  if (!hostPage) return false;
  addPageControls();
  return true;
}

void CommandPage::showPage() {
  if (!hostPage) return;
  // Starts as false, so if the host does not set it the page is not shown.
  VARIANT_BOOL noSketchOpen = VARIANT_FALSE;
  app->getToggle(kNoSketchOpenToggle, &noSketchOpen);
  if (!noSketchOpen) {
    showError(OLESTR("You must exit the current sketch session"));
    return;
  }

  beforeShow();
  HostShowStatus status = HostShowStatus::kShown;
  hostPage->show(&status);
  if (status == HostShowStatus::kNoDocument) showError(loadString(IDS_NO_DOCUMENT));
  enableOk(false);
}

void CommandPage::closePage() {
  // The host's page is closed while the handler still points here, so callbacks made during
  // closing find their page.
  if (hostPage) hostPage->close(VARIANT_FALSE);
  releaseHandler();
  hostPage.reset();
}

// The host may keep the handler for longer than this page lives.
void CommandPage::releaseHandler() {
  if (handler) handler->page = nullptr;
  handler.reset();
}

void CommandPage::enableOk(bool enabled) {
  VARIANT_BOOL done = VARIANT_FALSE;
  if (hostPage) hostPage->enableButton(HostPageButton::kOk, enabled ? 1 : 0, &done);
}

std::optional<int> CommandPage::readStepNumber() const {
  double value = 0;
  if (!stepNumberBox || FAILED(stepNumberBox->getValue(&value))) return std::nullopt;
  // 12.05 becomes 12.95 and is cut to 12, while 12.2 becomes 13.1 and is cut to 13.
  const double steps = std::trunc(value + kStepRounding);
  // Written as a negated range so that a NaN, which fails every comparison, is turned away too.
  // The cast below then gets only values from `fewestSteps` to 500. The test follows the rounding:
  // 500.05 passes as 500, 500.2 becomes 501 and does not.
  if (!(steps >= fewestSteps && steps <= kMostSteps)) return std::nullopt;
  return static_cast<int>(steps);
}

void CommandPage::addParameterGroup(WideStringView caption) {
  hostPage->addGroupBox(kGroupId, Bstr(caption).get(), kGroupOptions, parameterGroup.put());
}

template <class Kind>
ComPtr<Kind> CommandPage::addControl(ControlId id, HostControlType type, WideStringView caption,
                                     WideStringView tip) {
  // `addParameterGroup` has to run first; without a group no control is made and the caller gets
  // null.
  if (!parameterGroup) return nullptr;
  ComPtr<HostPMPageControl> control;
  parameterGroup->addControl(id, type, Bstr(caption).get(), kControlAlignment, kControlOptions,
                             Bstr(tip).get(), control.put());
  return queryInterface<Kind>(control.get());
}

void CommandPage::addStepControls(double minimum, WideStringView tip) {
  constexpr WideStringView kCaption = OLESTR("Unfold Step Number");
  stepLabel =
      addControl<HostPMPageLabel>(kStepControls, HostControlType::kLabel, kCaption, kStepTip);
  stepNumberBox =
      addControl<HostPMPageNumberbox>(kStepControls, HostControlType::kNumberbox, kCaption, tip);
  // Without the box `readStepNumber` returns nothing, so the range is not needed.
  if (!stepNumberBox) return;
  fewestSteps = static_cast<int>(minimum);
  stepNumberBox->setValue(kDefaultSteps);
  stepNumberBox->setRangeExt(kStepUnits, 9, kMostSteps + 1, /*inclusive=*/VARIANT_FALSE, 1, 1, 1);
  stepNumberBox->setRange(kStepUnits, minimum, kMostSteps, /*increment=*/2,
                          /*inclusive=*/VARIANT_TRUE);
}

ComPtr<HostPMPageCheckbox> CommandPage::addCheckbox(ControlId id, WideStringView caption,
                                                    WideStringView tip) {
  return addControl<HostPMPageCheckbox>(id, HostControlType::kCheckbox, caption, tip);
}

}  // namespace flenvik
