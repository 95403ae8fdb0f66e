// The composition root; replaced as the runners land.
int main() { return 0; }
