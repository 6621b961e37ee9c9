#include "support/TestMain.h"

int main (int argc, char** argv)
{
    return test::runTests (argc, argv, test::Display::virtualServer);
}
