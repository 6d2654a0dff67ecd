// The tests' own allocation functions (support/speicher.h): every form of operator new pairs
// with every form of operator delete, and the nothrow forms fail as the throwing ones do.
#include "support/speicher.h"

#include <gtest/gtest.h>
#include <new>
#include <thread>

// Qt frees some objects it made with the nothrow form of new through the plain (sized)
// delete. Under AddressSanitizer a nothrow form left to the sanitizer, beside the test's own
// delete that hands the memory to free(), was reported as memory freed the wrong way (the
// chart test's axes ended with that report); the plain build showed nothing.
TEST(Speicher, EveryFormOfNewPairsWithEveryDelete)
{
    ::operator delete(::operator new(16, std::nothrow));
    ::operator delete[](::operator new[](16, std::nothrow));
    ::operator delete(::operator new(16), std::nothrow);
    ::operator delete[](::operator new[](16), std::nothrow);
    {
        const testenv::KnapperSpeicher knapp(std::this_thread::get_id());
        EXPECT_EQ(::operator new(16, std::nothrow), nullptr);
        EXPECT_TRUE(knapp.verweigert());
        void* danach = ::operator new[](16, std::nothrow);   // once only
        EXPECT_NE(danach, nullptr);
        ::operator delete[](danach);
    }
}
