#pragma once

// Registers the shell's pages in the table of pages.
void initShell();
