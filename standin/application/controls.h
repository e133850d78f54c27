// The group boxes of a page, and what they hold.

#pragma once

#include <deque>
#include <limits>
#include <string>

#include "host/pages.h"
#include "standin/geometry/host_object.h"

namespace standin {

/// A label, a check box or a number box. It answers only for the interface of its own kind.
class Control final : public Extended<HostObject<HostPMPageControl>, HostPMPageLabel,
                                      HostPMPageCheckbox, HostPMPageNumberbox> {
 public:
  Control(Ledger& ledger, LONG id, HostControlType type, std::string caption, std::string tip);

  const LONG id;
  const HostControlType type;
  const std::string caption;
  const std::string tip;

  /// Both stay from one showing of the page to the next.
  bool checked = false;
  double value = 0;

  double minimum = -std::numeric_limits<double>::infinity();
  double maximum = std::numeric_limits<double>::infinity();

  /// Types a number. False, and the value stays, when it is out of range.
  bool enter(double number);

  STDMETHODIMP QueryInterface(REFIID wanted, void** object) override;
  STDMETHODIMP getValue(double* result) override;
  STDMETHODIMP setValue(double number) override;
  STDMETHODIMP setRange(LONG, double low, double high, double, VARIANT_BOOL withEnds) override;
  STDMETHODIMP setRangeExt(LONG, double low, double high, VARIANT_BOOL withEnds, double, double,
                           double) override;

 private:
  HRESULT limit(std::string_view call, double low, double high, VARIANT_BOOL withEnds);

  bool inclusive = true;
};

class Group final : public HostObject<HostPMPageGroup> {
 public:
  Group(Ledger& ledger, std::string caption)
      : HostObject(ledger, "HostPMPageGroup"), caption(std::move(caption)) {}

  const std::string caption;
  std::deque<Control> controls;

  STDMETHODIMP addControl(LONG id, HostControlType type, BSTR text, LONG alignment, LONG options,
                          BSTR tip, HostPMPageControl** control) override;
};

}  // namespace standin
