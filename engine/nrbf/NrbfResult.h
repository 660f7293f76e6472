#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

// What went wrong and where: `offset` is the byte of the stream at which the reader noticed it
// (0 for errors that are not about a position, such as a malformed model given to the writer).
struct Error {
    std::string message;
    size_t offset = 0;
};

// A value or the error that prevented it. Stored files come from disk and may be damaged, so
// every codec entry point answers with one of these instead of throwing.
template <typename T>
class Result {
public:
    Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : data_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(data_); }
    const T& value() const& { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    const Error& error() const { return std::get<1>(data_); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, Error> data_;
};

}  // namespace engine::nrbf
