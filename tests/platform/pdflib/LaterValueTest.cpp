// A value set on one thread and read on others: readers that come first wait
// for it, copies share it, and a failure reaches every reader.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/pdflib/module/LaterValue.h"

namespace {

using pdfmodule::LaterValue;

TEST(LaterValue, ReadersBeforeAndAfterTheValueReadIt)
{
    // Many rounds, so that some readers wait and some find the value set.
    for (int round = 0; round < 200; ++round) {
        const LaterValue<std::string> value;
        std::atomic<int> started{0};
        std::vector<std::string> read(3);
        std::vector<std::thread> readers;
        // Each thread writes to its own element of the vector, which is not resized while they
        // run, and reads through its own copy of the value.
        for (std::string& text : read)
            readers.emplace_back([&, copy = value] {
                ++started;
                text = copy.Get();
            });
        // Waits for one reader only, so the others may reach Get before or after Set; both orders
        // have to give the same text.
        while (started.load() == 0)
            std::this_thread::yield();
        value.Set("set " + std::to_string(round));
        for (std::thread& reader : readers)
            reader.join();
        for (const std::string& text : read)
            EXPECT_EQ(text, "set " + std::to_string(round));
        EXPECT_EQ(value.Get(), "set " + std::to_string(round));
    }
}

// The failure is set through one copy and must be thrown from both, in the waiting thread and
// again in a later Get.
TEST(LaterValue, AFailureIsThrownToEveryReader)
{
    const LaterValue<int> value;
    const LaterValue<int> copy = value;
    std::thread reader([copy] { EXPECT_THROW(copy.Get(), std::runtime_error); });
    value.Fail(std::make_exception_ptr(std::runtime_error("no symbol")));
    reader.join();
    EXPECT_THROW(value.Get(), std::runtime_error);
}

TEST(LaterValue, ValuesWithinOneOwnerShareItAndKeepItAlive)
{
    struct Owner {
        pdfmodule::LaterState<int> number;
        pdfmodule::LaterState<std::string> text;
    };
    auto owner = std::make_shared<Owner>();
    const LaterValue<int> number = pdfmodule::LaterValueWithin(owner, &Owner::number);
    const LaterValue<std::string> text = pdfmodule::LaterValueWithin(owner, &Owner::text);
    // The maker takes its own handles to the same members, so what it sets must be seen through
    // the two handles made above.
    std::thread maker([setNumber = pdfmodule::LaterValueWithin(owner, &Owner::number),
                       setText = pdfmodule::LaterValueWithin(owner, &Owner::text)] {
        setNumber.Set(7);
        setText.Set("seven");
    });
    // From here only the handles keep Owner alive. If they did not share ownership, the maker
    // would write into a destroyed state.
    owner.reset();
    EXPECT_EQ(text.Get(), "seven");
    EXPECT_EQ(number.Get(), 7);
    maker.join();
    // Reading does not use the value up, and it outlasts the maker's handles.
    EXPECT_EQ(number.Get(), 7);
}

}  // namespace
