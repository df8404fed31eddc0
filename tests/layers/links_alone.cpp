// Built with every object of one layer and only the layers beneath it: the
// link fails if that layer calls anything above itself.
int main() { return 0; }
