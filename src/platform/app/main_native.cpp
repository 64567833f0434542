// Native entry point. For now the game runs headless only; the window and renderer come later.
#include <cstdio>

int main() {
  std::puts("Sumville: headless core only for now");
  return 0;
}
