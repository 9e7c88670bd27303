#include <iostream>

#include "version.h"

int main()
{
    std::cout << torvanis::ProgramName() << ' ' << torvanis::ProgramVersion() << '\n';
    return 0;
}
