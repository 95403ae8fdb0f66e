/*
 * Passes the arguments and standard streams on; runCommandLine's result becomes the exit status.
 */
#include <iostream>

#include "command_line.h"

int main(int argc, char** argv) {
    return storycheck::runCommandLine(std::vector<std::string>(argv, argv + argc), std::cout,
                                      std::cerr);
}
