#pragma once
// The text of a system error, as the application shows it inside its own messages.

#include <string>

namespace refwright {

// The platform's text for an errno value, naming the cause and its number:
// "No such file or directory (os error 2)".
std::string os_error_message(int errno_value);

}  // namespace refwright
