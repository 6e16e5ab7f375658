/*
 * Hands the arguments after the program name, the program's folder and the standard streams to
 * RunInspect.
 */
#include "platform/Files.h"
#include "tools/inspect/Inspect.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return inspect::RunInspect(args, platform::ProgramDir(), std::cout, std::cerr);
}
