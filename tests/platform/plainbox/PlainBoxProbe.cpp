// Shows one standard message box through the plain presenter and prints the
// answer: plain_box_probe TEXT CAPTION TYPE (TYPE in hexadecimal).
#include <platform/plain_box.h>
#include <win/msgbox.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    platform::InitPlainMessageBox();
    int answer = MessageBox(nullptr, argv[1], argv[2], static_cast<UINT>(std::strtoul(argv[3], nullptr, 16)));
    std::printf("answer %d\n", answer);
    return 0;
}
