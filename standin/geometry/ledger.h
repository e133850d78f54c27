#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

/// One host call that is made to go wrong.
struct Fault {
  enum class Kind {
    kFailedResult,  ///< E_FAIL, with nothing written.
    kNullObject,    ///< S_OK without the object. It spares a call that gives no object.
  };

  std::string call;  ///< Such as "HostFace::getSurface".
  long use = 1;      ///< Which use of that call fails; the first is 1.
  Kind kind = Kind::kFailedResult;
};

struct CallTally {
  long uses = 0;
  bool givesObject = false;
};
using CallTallies = std::map<std::string, CallTally, std::less<>>;

/// The books of one stand-in host: the references that it has handed out and the calls made to it.
class Ledger {
 public:
  /// The references to all objects of one interface.
  struct Account {
    long held = 0;
    long overReleased = 0;
  };

  /// Empty when every reference has come back exactly once; otherwise it says which have not.
  std::string imbalance() const;

  /// Starts to count calls from zero, and forgets any fault.
  void recordCalls();
  const CallTallies& calls() const { return tallies; }

  /// Starts to count calls from zero, and fails the one that `planned` names.
  void inject(Fault planned);
  bool faultWasMet() const { return faultMet; }
  bool faultWasMetIn(std::string_view call) const {
    return faultMet && fault && fault->call == call;
  }

  Account& account(const std::string& interfaceName) { return accounts[interfaceName]; }

  /// Books a call, and says how it is to fail, if at all.
  std::optional<Fault::Kind> enter(std::string_view call, bool givesObject) {
    return recording ? record(call, givesObject) : std::nullopt;
  }

  /// Makes an object that has no other owner. It outlives its last reference, so that a release
  /// too many is booked and does not touch freed memory.
  template <class T, class... Arguments>
  T* make(Arguments&&... arguments) {
    auto object = std::make_shared<T>(*this, std::forward<Arguments>(arguments)...);
    kept.push_back(object);
    return object.get();
  }

 private:
  std::optional<Fault::Kind> record(std::string_view call, bool givesObject);

  std::map<std::string, Account> accounts;
  bool recording = false;
  CallTallies tallies;
  std::optional<Fault> fault;
  bool faultMet = false;
  std::vector<std::shared_ptr<void>> kept;
};

}  // namespace standin
