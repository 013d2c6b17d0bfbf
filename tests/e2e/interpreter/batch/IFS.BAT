@echo off
if exist ifs.bat echo exist ifs.bat
if exist *.txt echo exist a wild card
if not exist missing.txt echo not exist missing.txt
if exist sub\nul echo sub is a directory
if exist missing\nul echo not reached
if exist sub\con echo a device in every directory
if %1==yes echo one is yes
if not %1==no echo one is not no
if "%2"=="" echo two is empty
if yes==YES echo not reached
