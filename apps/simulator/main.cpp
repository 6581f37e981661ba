// qorrun: to be completed.
int main() { return 0; }
