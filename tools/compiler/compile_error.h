// The one error type of the script compiler: a message meant for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace tdwc {

// Thrown by every compiler stage; the command line prints what() and fails.
class CompileError : public std::runtime_error {
public:
    explicit CompileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tdwc
