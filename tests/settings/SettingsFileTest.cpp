#include "settings/SettingsFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
class SettingsFileTest : public ::testing::Test
{
protected:
    juce::File folder = tessivane::test::makeTemporaryFolder ("settings-file");
    juce::File file = folder.getChildFile ("Orvanta/Tessivane.settings");

    void write (const juce::String& text) const
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }
};

TEST_F (SettingsFileTest, ReadsTheFrameworksPropertiesFormatAndWritesItPrivately)
{
    write (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="Tessivane"/>
  </VALUE>
  <VALUE name="windowX" val="120"/>
  <VALUE val="no name"/>
</PROPERTIES>
)");
    tessivane::SettingsFile settings (file);
    EXPECT_EQ (settings.getIntValue ("windowX"), 120);
    const auto setup = settings.getXmlValue ("audioSetup");
    ASSERT_NE (setup, nullptr);
    EXPECT_EQ (setup->getStringAttribute ("deviceType"), "JACK");
    EXPECT_EQ (settings.getAllProperties().size(), 2);
    EXPECT_FALSE (settings.needsToBeSaved()) << "reading is no change";

    const tessivane::test::ScopedUmask usualMask (022);
    file.deleteFile();
    settings.setValue ("filterState", "AAAA");
    EXPECT_TRUE (settings.needsToBeSaved());
    ASSERT_TRUE (settings.saveIfNeeded());
    EXPECT_FALSE (settings.needsToBeSaved());
    EXPECT_EQ (tessivane::test::permissionsOf (file), 0600);

    const tessivane::SettingsFile again (file);
    EXPECT_EQ (again.getValue ("filterState"), "AAAA");
    EXPECT_EQ (again.getIntValue ("windowX"), 120);
    ASSERT_NE (again.getXmlValue ("audioSetup"), nullptr);
    EXPECT_EQ (again.getXmlValue ("audioSetup")->getStringAttribute ("audioOutputDeviceName"), "Tessivane");
}

TEST_F (SettingsFileTest, ARepeatedKeyTakesItsLastValueAndIsSavedOnce)
{
    write (R"(<PROPERTIES><VALUE name="b" val="1"/><VALUE name="a" val="2"/><VALUE name="b" val="3"/>)"
           R"(<VALUE name="B" val="4"/></PROPERTIES>)");
    tessivane::SettingsFile settings (file);
    EXPECT_EQ (settings.getValue ("b"), "3");
    EXPECT_EQ (settings.getValue ("B"), "4") << "keys keep their case";
    EXPECT_EQ (settings.getAllProperties().size(), 3);
    EXPECT_FALSE (settings.needsToBeSaved());

    ASSERT_TRUE (settings.save());
    const auto saved = juce::parseXML (file);
    ASSERT_NE (saved, nullptr);
    juce::StringArray written;
    for (const auto* entry : saved->getChildWithTagNameIterator ("VALUE"))
        written.add (entry->getStringAttribute ("name") + "=" + entry->getStringAttribute ("val"));
    written.sort (false);
    EXPECT_EQ (written, juce::StringArray ({"B=4", "a=2", "b=3"}));
}

TEST_F (SettingsFileTest, DeclarationsAreRefusedInTheFileAndInItsValues)
{
    struct Case
    {
        const char* text;
        int values;
    };
    for (const auto& test : {
             Case{R"(<!DOCTYPE p [<!ENTITY e "x">]><PROPERTIES><VALUE name="a" val="&e;"/></PROPERTIES>)", 0},
             Case{R"(<PROPERTIES><VALUE name="audioSetup" val="&lt;!DOCTYPE d [&lt;!ENTITY e 'x'&gt;]&gt;&lt;d/&gt;"/>)"
                  R"(<VALUE name="b" val="kept"/></PROPERTIES>)",
                  1},
             Case{R"(<PROPERTIES><VALUE name="a" val="1"></PROPERTIES>)", 0},
             Case{R"(<OTHER><VALUE name="a" val="1"/></OTHER>)", 0},
         })
    {
        write (test.text);
        tessivane::SettingsFile settings (file);
        EXPECT_EQ (settings.getAllProperties().size(), test.values) << test.text;
        EXPECT_FALSE (settings.getAllProperties().containsKey ("audioSetup")) << test.text;
    }
}
} // namespace
