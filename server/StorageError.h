#pragma once

#include <stdexcept>
#include <string>

namespace server {

// The database failed or could not be reached; the transaction was rolled back. The message
// never holds the database address (it may carry a password).
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace server
