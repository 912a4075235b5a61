#pragma once
// A value worked out on first use for each key object and kept for the run
// (the form model of an edition, the boxes of a form's record fields). Keys
// are told apart by address, so a key must live as long as the program asks
// for it. Threads that ask for one key at once get the one value, built once;
// values of other keys can be built meanwhile.
#include <map>
#include <memory>
#include <mutex>

namespace kestrana {

template <class Key, class Value>
class BuiltOnce {
public:
    // `build(key)` makes the value; should it throw, the next caller tries again.
    template <class Build>
    const Value& Get(const Key& key, Build&& build) {
        Slot& slot = SlotOf(&key);
        std::call_once(slot.once, [&] { slot.value = std::make_unique<const Value>(build(key)); });
        return *slot.value;
    }

private:
    struct Slot {
        std::once_flag once;
        std::unique_ptr<const Value> value;
    };

    Slot& SlotOf(const Key* key) {
        std::lock_guard lock(mutex_);
        std::unique_ptr<Slot>& slot = slots_[key];
        if (!slot) slot = std::make_unique<Slot>();
        return *slot;
    }

    std::mutex mutex_;
    std::map<const Key*, std::unique_ptr<Slot>> slots_;  // a slot never moves once made
};

}  // namespace kestrana
