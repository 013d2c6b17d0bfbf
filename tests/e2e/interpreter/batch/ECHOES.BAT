echo shown after the prompt
@echo without the prompt
rem a remark
echo off
echo after off
echo
echo on
echo
