// Linked with the whole of one layer's library and nothing but what that layer declares it uses: any call
// into a layer it may not use is an undefined reference, and the build stops.
int main() {
    return 0;
}
