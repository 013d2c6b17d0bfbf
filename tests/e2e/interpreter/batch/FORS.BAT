@echo off
for %%m in (one two,three) do echo member %%m
for %%f in (*.txt) do echo file %%f
for %%f in (sub\*.txt) do type %%f
for %%a in (1 2) do for %%b in (3) do echo not reached
for %%a in (%1 %2) do echo argument %%a
for %%m in () do echo not reached
