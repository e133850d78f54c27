/*
 * Holds the state of the controls on a page and answers the add-in's calls on them. The add-in
 * sets a number through `setValue` and a person types it through `enter`, and both pass the same
 * range check. A `Group` owns its controls in a deque, so pointers already handed out stay valid
 * as more are added.
 */
#include "standin/application/controls.h"

#include "standin/document/text.h"

namespace standin {
namespace {

const IID& interfaceOf(HostControlType type) {
  if (type == HostControlType::kCheckbox) return __uuidof(HostPMPageCheckbox);
  if (type == HostControlType::kNumberbox) return __uuidof(HostPMPageNumberbox);
  return __uuidof(HostPMPageLabel);
}

}  // namespace

Control::Control(Ledger& ledger, LONG id, HostControlType type, std::string caption,
                 std::string tip)
    : Extended(ledger, "HostPMPageControl"),
      id(id),
      type(type),
      caption(std::move(caption)),
      tip(std::move(tip)) {}

bool Control::enter(double number) {
  const bool atAnEnd = number == minimum || number == maximum;
  // The ends count only when `inclusive` is set: in a range from 1 to 10, 10 is then accepted and
  // otherwise refused. NaN fails each comparison, so it is refused too.
  const bool accepted = (minimum < number && number < maximum) || (inclusive && atAnEnd);
  if (accepted) value = number;
  return accepted;
}

STDMETHODIMP Control::QueryInterface(REFIID wanted, void** object) {
  *object = nullptr;
  // One object carries the interfaces of all three kinds, so the query is narrowed to the kind in
  // `type`: a check box asked for HostPMPageNumberbox gives E_NOINTERFACE.
  const bool offered = wanted == IID_IUnknown || wanted == interfaceOf(type);
  return offered ? Extended::QueryInterface(wanted, object) : E_NOINTERFACE;
}

STDMETHODIMP Control::getValue(double* result) {
  return guard("HostPMPageNumberbox::getValue", [&] { *result = value; });
}

STDMETHODIMP Control::setValue(double number) {
  return guard("HostPMPageNumberbox::setValue",
               [&] { return enter(number) ? S_OK : E_INVALIDARG; });
}

STDMETHODIMP Control::setRange(LONG, double low, double high, double, VARIANT_BOOL withEnds) {
  return limit("HostPMPageNumberbox::setRange", low, high, withEnds);
}

STDMETHODIMP Control::setRangeExt(LONG, double low, double high, VARIANT_BOOL withEnds, double,
                                  double, double) {
  return limit("HostPMPageNumberbox::setRangeExt", low, high, withEnds);
}

// A value entered earlier is not checked against the new limits.
HRESULT Control::limit(std::string_view call, double low, double high, VARIANT_BOOL withEnds) {
  return guard(call, [&] {
    minimum = low;
    maximum = high;
    inclusive = withEnds != VARIANT_FALSE;
  });
}

STDMETHODIMP Group::addControl(LONG id, HostControlType type, BSTR text, LONG, LONG, BSTR tip,
                               HostPMPageControl** control) {
  return give("HostPMPageGroup::addControl", control,
              [&] { return &controls.emplace_back(ledger, id, type, textOf(text), textOf(tip)); });
}

}  // namespace standin
