// The program of an engine module's link check: the module's objects and the libraries it
// declares must link into it on their own.
int main() {
    return 0;
}
