#pragma once

// Registers the accounts pages (banks and mobile-money services, for now) in the table of pages.
// Their state holders are created by the registry on first use.
void initAccounts();
