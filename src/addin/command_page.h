#pragma once

#include <optional>

#include "addin/page_handler.h"
#include "host/application.h"
#include "host/pages.h"
#include "platform/com/bstr.h"

namespace flenvik {

class CFlenvik;

/// The ids of the controls on all pages.
enum ControlId : LONG {
  kDirectionCheckbox = 3,
  kStepControls = 9,  ///< The label and the number box both.
  kSymmetricCheckbox = 12,
  kInnerBoundariesCheckbox = 13,
};

/// What the three commands' pages share: the host's page, its handler, and its OK button.
class CommandPage {
 public:
  /// Makes the handler and the host's page. When that fails, the page does nothing from then on.
  bool init(CFlenvik& owner);

  /// Shows the page with OK disabled, unless a sketch is being edited.
  void showPage();
  void closePage();

  /// Follows every pick, whether the page is shown or not.
  virtual void onSelectionCount(LONG count) = 0;

  /// The number box's value as a whole number. Nothing when the box gives none, or a number outside
  /// the page's range: a host need not hold its number box to that, and finer steps cost more than
  /// a command may spend.
  std::optional<int> readStepNumber() const;

 protected:
  explicit CommandPage(WideStringView title) : title(title) {}
  ~CommandPage();

  virtual ComPtr<PageHandler> createHandler() = 0;
  virtual void addPageControls() = 0;
  virtual void beforeShow() {}

  void addParameterGroup(WideStringView caption);
  void addStepControls(double minimum, WideStringView tip);
  ComPtr<HostPMPageCheckbox> addCheckbox(ControlId id, WideStringView caption, WideStringView tip);
  void enableOk(bool enabled);

  static constexpr WideStringView kStepTip = OLESTR("Input the unfold step number");

 private:
  bool createPage();
  void releaseHandler();

  template <class Kind>
  ComPtr<Kind> addControl(ControlId id, HostControlType type, WideStringView caption,
                          WideStringView tip);

  WideStringView title;
  CFlenvik* addin = nullptr;
  ComPtr<HostApp> app;
  ComPtr<HostPMPage> hostPage;
  ComPtr<PageHandler> handler;
  ComPtr<HostPMPageGroup> parameterGroup;
  ComPtr<HostPMPageLabel> stepLabel;
  ComPtr<HostPMPageNumberbox> stepNumberBox;
  int fewestSteps = 0;
};

}  // namespace flenvik
