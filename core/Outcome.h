#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

// What every layer hands the one above: a value, or the message that says why there is none.
// The message is the user's text word for word; it stays a std::string below ui/ and becomes a
// QString once, in the window that shows it. Exceptions are caught where Qt or the standard
// library throws them and become an Outcome there.
namespace quorvel {

struct Failure {
    explicit Failure(std::string_view why) : message(why) {}
    std::string message;
};

template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }

    // Only when ok().
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Empty when ok().
    const std::string& message() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, Failure> state_;
};

// An action that has no value to hand back: done, or the message why not.
template <>
class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure) : message_(std::move(failure.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    const std::string& message() const { return message_; }

private:
    std::string message_;
    bool failed_ = false;
};

using Done = Outcome<void>;

}  // namespace quorvel
