// A program that does nothing until it is signalled: copied under the helper programs' names,
// it stands in for them in the process table.
#include <unistd.h>

int main() {
    for (;;) ::pause();
}
