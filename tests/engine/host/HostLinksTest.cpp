/*
 * Checks the rules that turn plain strings into links the host may open. Validators accept or
 * refuse package names, e-mail addresses and QQ numbers, and builders put a valid value into a
 * fixed URL or return nullopt. A separate check decides by scheme and characters whether a
 * finished URL may be opened.
 */
#include "engine/host/HostLinks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostLinksTest, PackageNames) {
    for (const char* ok : {"com.happyteeth.game", "a.b", "com.Maker_2.App9", "x.y.z.w"}) {
        EXPECT_TRUE(engine::IsValidPackageName(ok)) << ok;
    }
    // Refused are names with a single part, empty parts, later parts that start with a digit or
    // underscore, and any character such as a space, dash or slash.
    for (const char* bad : {"", "game", "com.", ".com.a", "com..a", "com.1app", "com._a", "com.a-b",
                            "com.a b", "com.a;rm -rf ~", "com.a&x=1", "com.a/../b", "com.a\n", "com.应用"}) {
        EXPECT_FALSE(engine::IsValidPackageName(bad)) << bad;
    }
    // The limit is 255 characters: "a." and 253 more just fit, one more does not.
    EXPECT_TRUE(engine::IsValidPackageName("a." + std::string(253, 'b')));
    EXPECT_FALSE(engine::IsValidPackageName("a." + std::string(254, 'b')));
}

TEST(HostLinksTest, EmailAddresses) {
    for (const char* ok : {"hello@happyteeth.example", "a.b+c@mail.example.com", "x@a-b.cn", "o'k@d.io"}) {
        EXPECT_TRUE(engine::IsValidEmailAddress(ok)) << ok;
    }
    for (const char* bad : {"", "plain", "@d.com", "a@", "a@d", "a@d.c", "a@@d.com", "a@b@d.com", ".a@d.com",
                            "a.@d.com", "a..b@d.com", "a@-d.com", "a@d-.com", "a@d..com", "a b@d.com",
                            "a@d.com\n", "a@d.com?cc=x@y.com", "a@d.c0m", "甲@d.com"}) {
        EXPECT_FALSE(engine::IsValidEmailAddress(bad)) << bad;
    }
}

TEST(HostLinksTest, QQNumbers) {
    // Five to twelve digits with no leading zero, tested at both ends of the range.
    for (const char* ok : {"12345", "123456789012"}) {
        EXPECT_TRUE(engine::IsValidQQNumber(ok)) << ok;
    }
    for (const char* bad : {"", "1234", "1234567890123", "01234", "12a45", "12345 ", "-12345"}) {
        EXPECT_FALSE(engine::IsValidQQNumber(bad)) << bad;
    }
}

TEST(HostLinksTest, LinksComeFromFixedTemplates) {
    EXPECT_EQ(engine::StorePageUrl("com.a.b"), "https://play.google.com/store/apps/details?id=com.a.b");
    EXPECT_EQ(engine::StorePageUrl("com.a.b&id=evil"), std::nullopt);
    // Encoding works on UTF-8 bytes, so 快 becomes the three groups %E5%BF%AB. The & becomes %26
    // and cannot start another field of the link.
    EXPECT_EQ(engine::MailUrl("hi@a.example", "快乐 Teeth&more"),
              "mailto:hi@a.example?subject=%E5%BF%AB%E4%B9%90%20Teeth%26more");
    // An empty subject leaves out the whole ?subject= part.
    EXPECT_EQ(engine::MailUrl("a&b%c@d.example", ""), "mailto:a%26b%25c@d.example");
    EXPECT_EQ(engine::MailUrl("not an address", "x"), std::nullopt);
    EXPECT_EQ(engine::QQChatUrl("123456"), "https://wpa.qq.com/msgrd?v=3&uin=123456&site=qq&menu=yes");
    EXPECT_EQ(engine::QQChatUrl(""), std::nullopt);
}

TEST(HostLinksTest, OnlyWebAndMailLinksAreOpenable) {
    // The scheme is matched without regard to case.
    for (const char* ok : {"https://a.example/x", "HTTP://a.example", "mailto:a@b.example"}) {
        EXPECT_TRUE(engine::IsOpenableUrl(ok)) << ok;
    }
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=a.b", "https://a.example/x y",
          "https://a.example/\n--flag", "ftp://a.example", "-https://a"}) {
        EXPECT_FALSE(engine::IsOpenableUrl(bad)) << bad;
    }
}

TEST(HostLinksTest, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(engine::PercentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(engine::PercentEncode(" ?&=/%\"'\n"), "%20%3F%26%3D%2F%25%22%27%0A");
}

}  // namespace
