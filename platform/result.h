// The one way a routine that can fail says so: a Result<T> holds either the value or an Error.
//
// An Error carries the sentence that says what went wrong (the text a box or a tool shows) and,
// where the system gave one, its own reason (the errno text) apart from it, so a caller can show
// the sentence alone or with its cause.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace vorn {

struct Error {
    std::string Message;    // what went wrong, in the words the player or the author reads
    std::string Cause;      // the system's reason (strerror text), empty when there is none
    std::string File;       // the file at fault when it is a file's content; empty otherwise
    std::int32_t Line = 0;  // its line, from 1; 0 for the whole file

    Error() = default;
    explicit Error(std::string message, std::string cause = {})
        : Message(std::move(message)), Cause(std::move(cause)) {}

    // A fault in a file's content: "FILE:LINE: MESSAGE" (without ":LINE" for line 0).
    static Error At(std::string file, std::int32_t line, std::string message) {
        Error error(std::move(message));
        error.File = std::move(file);
        error.Line = line;
        return error;
    }

    // "FILE:LINE: " when a file is named, the message, then ": " and the cause when there is one.
    std::string Describe() const {
        std::string text;
        if (!File.empty()) {
            text = File;
            if (Line > 0) text += ":" + std::to_string(Line);
            text += ": ";
        }
        text += Message;
        return Cause.empty() ? text : text + ": " + Cause;
    }

    bool operator==(const Error&) const = default;
};

// A value or an error. Converts to true when it holds the value. E is Error unless the caller
// needs the error's structure to decide what to do (a damaged pack against a full disk) or to
// point into a file (a byte offset): then the routine names its own error type here, and that
// type is still only ever returned as a Result's error.
template <typename T, typename E = vorn::Error>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<T, E>, "a Result whose value is its error says nothing");

  public:
    Result(T value) : value_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
    Result(E error) : value_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit

    bool IsOk() const { return value_.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    // Only valid when IsOk().
    T& Value() & {
        assert(IsOk());
        return std::get<0>(value_);
    }
    const T& Value() const& {
        assert(IsOk());
        return std::get<0>(value_);
    }
    T&& Value() && {
        assert(IsOk());
        return std::get<0>(std::move(value_));
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // Only valid when !IsOk().
    const E& Error() const {
        assert(!IsOk());
        return std::get<1>(value_);
    }

  private:
    std::variant<T, E> value_;
};

// Success or an error, for routines that return nothing else.
template <typename E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;                            // success
    Result(E error) : error_(std::move(error)) {}  // NOLINT: implicit on purpose

    bool IsOk() const { return !error_.has_value(); }
    explicit operator bool() const { return IsOk(); }

    // Only valid when !IsOk().
    const E& Error() const {
        assert(!IsOk());
        return *error_;
    }

  private:
    std::optional<E> error_;
};

// The success of a Result<void>, for `return Ok();`.
inline Result<void> Ok() {
    return {};
}

}  // namespace vorn
