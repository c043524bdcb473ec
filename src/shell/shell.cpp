#include "shell/shell.h"

void initShell()
{
}
