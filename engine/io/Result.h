#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// A value, or the reason there is none. File and resource reads return one, so a missing or
// unreadable file is an ordinary answer to look at, never a crash.
template <class T>
class Result {
public:
    static Result Ok(T value) {
        Result result;
        result.value_.emplace(std::move(value));
        return result;
    }
    static Result Fail(std::string error) {
        Result result;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only on a result that is ok.
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T& value() & {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    // Empty when ok.
    const std::string& error() const { return error_; }

private:
    Result() = default;

    std::optional<T> value_;
    std::string error_;
};

// Success, or the reason for a failure.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string error) {
        Status status;
        status.ok_ = false;
        status.error_ = std::move(error);
        return status;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    Status() = default;

    bool ok_ = true;
    std::string error_;
};

}  // namespace engine
