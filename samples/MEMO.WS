.op
The board approved the new plan at its
meeting in Ber
lin. The ‚quipe will reğort on Friday®
