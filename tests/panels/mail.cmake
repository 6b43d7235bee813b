tolvane_add_test(NAME test_panels_mail LABEL panels SOURCES
  MailboxTest.cpp
  LIBS tolvane_panels)
