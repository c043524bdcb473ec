#pragma once

// Registers the accounts pages (banks, mobile-money services, their ledgers, daily costs and the
// hotel's bank account) in the table of pages.
// Their state holders are created by the registry on first use.
void initAccounts();
