#pragma once

// Registers the staff user pages, the review category pages and the review pages in the table
// of pages.
void registerStaffPages();
