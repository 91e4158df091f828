/*
 * Returns a third of an integer, truncated, as decimal text.
 */
#include <string>

using std::string;

namespace {
int Third(int v) { return v / 3; }
} // namespace

string ThirdOf(int v)
{
    using namespace std;
    return to_string(Third(v));
}
