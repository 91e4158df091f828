/*
 * Returns "hello" as a string, with std pulled in by a using-directive.
 */
#include <string>

using namespace std;

string Greeting() { return "hello"; }
