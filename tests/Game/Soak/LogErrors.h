#pragma once
// How a whole-game run judges its log: a line that holds "Error" reports an error. A message sent
// to an object already destroyed (the message system drops it and logs "Sent a message to an
// object that could not be located", or "Tried to add a component to an object that doesn't
// exist") counts like any other: the game must post none.
#include <string>

class LogErrors
{
public:
    static constexpr const char* ErrorText = "Error";

    static bool IsError(const std::string& line)
    {
        return line.find(ErrorText) != std::string::npos;
    }
};
